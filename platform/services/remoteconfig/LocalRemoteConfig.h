#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/services/remoteconfig/IRemoteConfig.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Services
{

// The remote configuration of a local run: the "server" is a JSON file of key-value pairs (a
// string, number or boolean per key), read at each fetch that the cache age allows. Without a
// file the server holds nothing, and a fetch succeeds with no values; a file that is missing or
// not such an object makes the fetch fail, and the values stay as they were. Fetches complete
// in the next frame, like a request would; activated values last for the run.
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
    Values ReadValuesFile() const;

    std::filesystem::path valuesFile_;
    Values defaults_;
    Values active_;
    std::optional<Values> fetched_;
    std::optional<Engine::DateTime> lastFetch_;
    // Lets a fetch that outlives the service end instead of touching it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Services
