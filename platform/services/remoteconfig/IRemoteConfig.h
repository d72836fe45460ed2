#pragma once

#include "platform/async/Task.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/services/remoteconfig/RemoteConfigValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Services
{

// A typed built-in default; the service keeps it as text (booleans as "true"/"false", numbers
// in the invariant form).
using RemoteConfigDefault = std::variant<bool, std::int64_t, float, double, std::string>;
using RemoteConfigDefaults = std::vector<std::pair<std::string, RemoteConfigDefault>>;

// The hosted remote-configuration service: built-in defaults, a fetch of the values the server
// holds for this app, and an activation that makes the fetched values the current ones. Every
// task completes, successfully or with the reason it failed; all of them on the main thread.
class IRemoteConfig
{
public:
    virtual ~IRemoteConfig() = default;

    // Replaces the defaults; the task ends once the service has taken them.
    virtual Async::Task<void> SetDefaultsAsync(RemoteConfigDefaults defaults) = 0;
    // Fetches the server's values unless the last fetch is younger than maximumCacheAge (zero
    // always asks the server). Fetched values wait for ActivateAsync.
    virtual Async::Task<void> FetchAsync(Engine::TimeSpan maximumCacheAge) = 0;
    // Makes the last fetched values current; true when there were values not yet activated.
    virtual Async::Task<bool> ActivateAsync() = 0;
    // The key's current value: the active remote value, else the default, else empty text.
    virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
};

// The text a typed default is kept as.
std::string DefaultText(const RemoteConfigDefault& value);

} // namespace Services
