#pragma once

#include "core/data/RetentionGiftType.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Kestrix::Util
{

// A built-in default as the game gives it: a boolean, a 32-bit integer, a float, text, or a
// retention gift kind. Some keys are read as another type than their default's (an integer
// given for a float key, a text for an integer key); each reads back as the same value.
using SettingDefault = std::variant<bool, std::int32_t, float, std::string, Zoravel::Game::RetentionGiftType>;
using DefaultSettingsList = std::vector<std::pair<std::string, SettingDefault>>;

// What the deployment chooses for two defaults.
struct ServerSettingsDeployment
{
    // A small public web page that answers quickly, for the connectivity check.
    std::string networkStatusUrl = "https://www.example.com/";
    // The storage bucket that holds the news feed.
    std::string storageBucket = "tarnwick-game.appspot.com";
};

// Every key with a built-in default, in the order they are added (the order of Keys).
DefaultSettingsList MakeDefaultSettings(const ServerSettingsDeployment& deployment);

} // namespace Kestrix::Util
