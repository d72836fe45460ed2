#pragma once

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/di/ITickable.h"
#include "platform/engine/Event.h"

#include <limits>
#include <memory>

namespace Engine
{
class Time;
}

namespace Net
{
class IHttpClient;
}

namespace Services
{
class ICrashReporter;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Util
{
class IApplicationLifecycle;
class IServerSettings;
} // namespace Kestrix::Util

namespace Kestrix::Util::Network
{

// The connectivity check: fetches the remote-configured page once at start, then at most once per
// remote-configured interval of fixed time (a resume checks at once when the interval has
// passed), and reports each change to analytics and to the crash reporter. Any failure of the
// request, a status of an error included, counts as no network.
class NetworkStatus final : public Di::IInitializable, public Di::ITickable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::ITickable>;
    using Inject = Di::Deps<Analytics::IAnalyticsProvider&, IServerSettings&, IApplicationLifecycle&,
                            Net::IHttpClient&, ::Services::ICrashReporter&, Engine::Time&>;

    NetworkStatus(Analytics::IAnalyticsProvider& analytics, IServerSettings& settings,
                  IApplicationLifecycle& lifecycle, Net::IHttpClient& http, ::Services::ICrashReporter& crashReporter,
                  Engine::Time& time);

    void Initialize() override;
    void Tick() override;

    bool Available() const { return available_; }

private:
    void UpdateStatus();
    Async::Task<void> StatusRequest();

    Analytics::IAnalyticsProvider& analytics_;
    IServerSettings& settings_;
    IApplicationLifecycle& lifecycle_;
    Net::IHttpClient& http_;
    ::Services::ICrashReporter& crashReporter_;
    Engine::Time& time_;
    bool available_ = false;
    int unreadIntervals_ = 0;
    // So that the first check runs at once.
    float lastUpdate_ = std::numeric_limits<float>::lowest();
    Engine::ScopedConnection paused_;
    // A request that outlives the service ends without touching it.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::Util::Network
