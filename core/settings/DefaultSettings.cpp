/*
 * Builds the list of built-in defaults by expanding the KX_REMOTE_KEYS table into one Add call per
 * row. The row's Default expression picks the overload: a wrapped value is appended, while None
 * adds nothing.
 */
#include "core/settings/DefaultSettings.h"

#include "core/settings/RemoteKeys.h"

#include <utility>

namespace Kestrix::Util
{
namespace
{

// The forms of the Default column of KX_REMOTE_KEYS.
SettingDefault Bool(bool value)
{
    return SettingDefault(value);
}

SettingDefault Int(std::int32_t value)
{
    return SettingDefault(value);
}

// The wrapper, not the literal, decides which variant alternative is stored: Float(1) holds 1.0f,
// not an integer.
SettingDefault Float(float value)
{
    return SettingDefault(value);
}

SettingDefault Text(std::string value)
{
    return SettingDefault(std::move(value));
}

SettingDefault Enum(Zoravel::Game::RetentionGiftType value)
{
    return SettingDefault(value);
}

// A key without a built-in default.
struct NoDefault
{
};
constexpr NoDefault None;

void Add(DefaultSettingsList& defaults, const char* key, SettingDefault value)
{
    defaults.emplace_back(key, std::move(value));
}

void Add(DefaultSettingsList&, const char*, NoDefault) {}

} // namespace

DefaultSettingsList MakeDefaultSettings(const ServerSettingsDeployment& deployment)
{
    using enum Zoravel::Game::RetentionGiftType;
    DefaultSettingsList defaults;
// #Key turns the row's name into the key text, and the list keeps the table's order.
#define KX_REMOTE_DEFAULT(Key, Read, Face, Default) Add(defaults, #Key, Default);
    KX_REMOTE_KEYS(KX_REMOTE_DEFAULT)
#undef KX_REMOTE_DEFAULT
    return defaults;
}

} // namespace Kestrix::Util
