#pragma once

#include "core/data/WorldId.h"
#include "platform/json/Describe.h"

#include <compare>
#include <string>
#include <string_view>

namespace Zoravel::Game
{

// The key of an animal's worn accessory: a world and the 0-based animal level. As a map key in the
// save files it is the world's name, a hyphen and the index ("World2-5").
struct AccessoryLookup
{
    Game::WorldId WorldId = Game::WorldId::World1;
    int AnimalIndex = 0;

    auto operator<=>(const AccessoryLookup&) const = default;

    static std::string ToKeyText(const AccessoryLookup& key);
    // Splits at hyphens: the world from the first part, the index from the second; a part that
    // does not read gives 0 (a text without a hyphen reads as index 0). Every text is a key.
    static bool FromKeyText(std::string_view text, AccessoryLookup& key);
};

constexpr Json::KeyInfo<AccessoryLookup> KxJsonKey(const AccessoryLookup*)
{
    return {"Zoravel.Game.AccessoryLookup", &AccessoryLookup::ToKeyText, &AccessoryLookup::FromKeyText};
}

} // namespace Zoravel::Game
