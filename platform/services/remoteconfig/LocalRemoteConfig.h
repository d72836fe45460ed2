#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/services/remoteconfig/IRemoteConfig.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Services
{

// The remote configuration of a local run: the "server" is a JSON file of key-value pairs
// (RemoteValuesFile), read at each fetch that the cache age allows. Without a file the server
// holds nothing, and a fetch succeeds with no values; a file that is missing or not such an
// object makes the fetch fail, and the values stay as they were. What the file holds that cannot
// be used is told once in a warning. Fetches complete in the next frame, like a request would;
// activated values last for the run.
class LocalRemoteConfig final : public IRemoteConfig
{
public:
    explicit LocalRemoteConfig(std::filesystem::path valuesFile = {});

    Async::Task<void> SetDefaultsAsync(RemoteConfigDefaults defaults) override;
    Async::Task<void> FetchAsync(Engine::TimeSpan maximumCacheAge) override;
    Async::Task<bool> ActivateAsync() override;
    RemoteConfigValue GetValue(std::string_view key) const override;

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    Async::Task<void> Fetch();
    Values ReadValuesFile();
    void WarnOnce(const std::string& message);

    std::filesystem::path valuesFile_;
    Values defaults_;
    Values active_;
    std::optional<Values> fetched_;
    std::optional<Engine::DateTime> lastFetch_;
    std::set<std::string> warned_;
    // Lets a fetch that outlives the service end instead of touching it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Services
