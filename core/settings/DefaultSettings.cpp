#include "core/settings/DefaultSettings.h"

#include "core/settings/RemoteKeys.h"

#include <optional>

namespace Kestrix::Util
{
namespace
{

// The forms of the Default column of KX_REMOTE_KEYS.
std::optional<SettingDefault> Bool(bool value)
{
    return SettingDefault(value);
}

std::optional<SettingDefault> Int(std::int32_t value)
{
    return SettingDefault(value);
}

std::optional<SettingDefault> Float(float value)
{
    return SettingDefault(value);
}

std::optional<SettingDefault> Text(std::string value)
{
    return SettingDefault(std::move(value));
}

std::optional<SettingDefault> Enum(Zoravel::Game::RetentionGiftType value)
{
    return SettingDefault(value);
}

constexpr std::nullopt_t None = std::nullopt;

void Add(DefaultSettingsList& defaults, const char* key, std::optional<SettingDefault> value)
{
    if (value)
        defaults.emplace_back(key, std::move(*value));
}

} // namespace

DefaultSettingsList MakeDefaultSettings(const ServerSettingsDeployment& deployment)
{
    using enum Zoravel::Game::RetentionGiftType;
    DefaultSettingsList defaults;
#define KX_REMOTE_DEFAULT(Key, Read, Face, Default) Add(defaults, #Key, Default);
    KX_REMOTE_KEYS(KX_REMOTE_DEFAULT)
#undef KX_REMOTE_DEFAULT
    return defaults;
}

} // namespace Kestrix::Util
