#include "platform/services/remoteconfig/LocalRemoteConfig.h"

#include "platform/runtime/Invariant.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace Services
{

std::string DefaultText(const RemoteConfigDefault& value)
{
    struct Render
    {
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(std::int64_t v) const { return Engine::Invariant::ToString(v); }
        std::string operator()(float v) const { return Engine::Invariant::ToString(v); }
        std::string operator()(double v) const { return Engine::Invariant::ToString(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Render{}, value);
}

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path valuesFile) : valuesFile_(std::move(valuesFile)) {}

Async::Task<void> LocalRemoteConfig::SetDefaultsAsync(RemoteConfigDefaults defaults)
{
    defaults_.clear();
    for (auto& [key, value] : defaults)
        defaults_.insert_or_assign(std::move(key), DefaultText(value));
    return Async::CompletedTask();
}

Async::Task<void> LocalRemoteConfig::FetchAsync(Engine::TimeSpan maximumCacheAge)
{
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    if (lastFetch_ && maximumCacheAge > Engine::TimeSpan::Zero() && now - *lastFetch_ < maximumCacheAge)
        return Async::CompletedTask();
    return Fetch();
}

Async::Task<void> LocalRemoteConfig::Fetch()
{
    std::weak_ptr<int> alive = alive_;
    co_await Async::NextFrame();
    if (alive.expired())
        throw std::runtime_error("The remote configuration went away during a fetch");
    fetched_ = ReadValuesFile();
    lastFetch_ = Engine::DateTime::UtcNow();
}

Async::Task<bool> LocalRemoteConfig::ActivateAsync()
{
    if (!fetched_)
        return Async::FromResult(false);
    active_ = std::move(*fetched_);
    fetched_.reset();
    return Async::FromResult(true);
}

RemoteConfigValue LocalRemoteConfig::GetValue(std::string_view key) const
{
    if (auto found = active_.find(key); found != active_.end())
        return RemoteConfigValue(found->second, ValueSource::Remote);
    if (auto found = defaults_.find(key); found != defaults_.end())
        return RemoteConfigValue(found->second, ValueSource::Default);
    return RemoteConfigValue();
}

LocalRemoteConfig::Values LocalRemoteConfig::ReadValuesFile() const
{
    Values values;
    if (valuesFile_.empty())
        return values;
    std::ifstream in(valuesFile_, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read the remote configuration file " + valuesFile_.string());
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text.str());
    if (!document.is_object())
        throw std::runtime_error("The remote configuration file " + valuesFile_.string() +
                                 " does not hold an object of keys and values");
    for (const auto& [key, value] : document.items())
    {
        if (value.is_null())
            continue;
        if (value.is_string())
            values.insert_or_assign(key, value.get<std::string>());
        else if (value.is_boolean())
            values.insert_or_assign(key, value.get<bool>() ? "true" : "false");
        else
            values.insert_or_assign(key, value.dump());
    }
    return values;
}

} // namespace Services
