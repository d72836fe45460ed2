/*
 * Holds three sets of text: the defaults, the active values and an optional fetched set that waits
 * for activation. A fetch fills the waiting set one frame later, activation moves it over the
 * active one, and a lookup tries the active map before the defaults. A read that fails throws
 * before anything is assigned, so the earlier values and fetch time survive it.
 */
#include "platform/services/remoteconfig/LocalRemoteConfig.h"

#include "platform/engine/Debug.h"
#include "platform/runtime/Invariant.h"
#include "platform/services/remoteconfig/RemoteValuesFile.h"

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
    // A key given twice keeps its last value.
    for (auto& [key, value] : defaults)
        defaults_.insert_or_assign(std::move(key), DefaultText(value));
    return Async::CompletedTask();
}

Async::Task<void> LocalRemoteConfig::FetchAsync(Engine::TimeSpan maximumCacheAge)
{
    const Engine::DateTime now = Engine::DateTime::UtcNow();
    // With an age of one hour, a fetch made 30 minutes ago ends the call at once; at exactly one
    // hour the file is read again. Values still waiting for activation are left as they are.
    if (lastFetch_ && maximumCacheAge > Engine::TimeSpan::Zero() && now - *lastFetch_ < maximumCacheAge)
        return Async::CompletedTask();
    return Fetch();
}

Async::Task<void> LocalRemoteConfig::Fetch()
{
    // Copied before the suspension, because the members may be gone when the routine resumes; the
    // check below comes before any use of them.
    std::weak_ptr<int> alive = alive_;
    co_await Async::NextFrame();
    if (alive.expired())
        throw std::runtime_error("The remote configuration went away during a fetch");
    fetched_ = ReadValuesFile();
    // Reached only after a successful read, so a failed fetch does not renew the cache age.
    lastFetch_ = Engine::DateTime::UtcNow();
}

Async::Task<bool> LocalRemoteConfig::ActivateAsync()
{
    if (!fetched_)
        return Async::FromResult(false);
    // The whole map is replaced, so a key absent from the new file falls back to its default.
    active_ = std::move(*fetched_);
    // A moved-from optional still counts as holding a value; without the reset the next activation
    // would answer true again.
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

LocalRemoteConfig::Values LocalRemoteConfig::ReadValuesFile()
{
    // The empty map still counts as fetched, so the next activation answers true and clears the
    // active values.
    if (valuesFile_.empty())
        return {};
    RemoteValuesFile file;
    try
    {
        file = RemoteValuesFile::Read(valuesFile_);
    }
    catch (const RemoteValuesFileError& e)
    {
        const std::string message =
            "The remote values file " + valuesFile_.string() + " cannot be used: " + e.what();
        WarnOnce(message);
        throw std::runtime_error(message);
    }
    for (const std::string& warning : file.warnings)
        WarnOnce(warning);
    return std::move(file.values);
}

void LocalRemoteConfig::WarnOnce(const std::string& message)
{
    if (warned_.insert(message).second)
        Engine::Debug::LogWarning(message);
}

} // namespace Services
