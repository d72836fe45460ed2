/*
 * Polls a page and keeps the outcome in available_. Initialize, Tick and a resume all lead to
 * UpdateStatus, which decides by the clock whether a check is due and starts StatusRequest without
 * waiting for it. The flag changes only when that request comes back.
 */
#include "services/network/NetworkStatus.h"

#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/settings/IServerSettings.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/net/IHttpClient.h"
#include "platform/runtime/Format.h"
#include "platform/services/crash/ICrashReporter.h"

#include <exception>

namespace Kestrix::Util::Network
{

NetworkStatus::NetworkStatus(Analytics::IAnalyticsProvider& analytics, IServerSettings& settings,
                             IApplicationLifecycle& lifecycle, Net::IHttpClient& http,
                             ::Services::ICrashReporter& crashReporter, Engine::Time& time)
    : analytics_(analytics), settings_(settings), lifecycle_(lifecycle), http_(http), crashReporter_(crashReporter),
      time_(time)
{
}

void NetworkStatus::Initialize()
{
    paused_ = lifecycle_.OnApplicationPaused().Add(
        [this](bool paused)
        {
            if (!paused)
                UpdateStatus();
        });
    UpdateStatus();
}

void NetworkStatus::Tick()
{
    UpdateStatus();
}

void NetworkStatus::UpdateStatus()
{
    const float now = time_.fixedTime();
    std::int32_t interval = 0;
    try
    {
        interval = settings_.NetworkStatusInterval();
    }
    catch (const std::exception& failure)
    {
        // The settings cannot answer before their defaults are in, in the run's first frame; the
        // next frame asks again. Only a value that stays unreadable is worth a warning.
        if (++unreadIntervals_ == 2)
            Engine::Debug::LogWarning(Engine::Format("The connectivity check cannot read its interval: {0}",
                                                     failure.what()));
        // lastUpdate_ is untouched, so the check stays due and the next tick tries again.
        return;
    }
    unreadIntervals_ = 0;
    // With an interval of 30 and a check at 100, a call at 129 returns and one at 130 sends. An
    // interval of 0 sends on every call.
    if (now - lastUpdate_ < static_cast<float>(interval))
        return;
    // Set at the start of the request, not at its answer; otherwise every tick would send another
    // while one is pending.
    lastUpdate_ = now;
    StatusRequest().Forget();
}

Async::Task<void> NetworkStatus::StatusRequest()
{
    const std::weak_ptr<int> alive = alive_;
    const Net::HttpResponse response = co_await http_.Get(settings_.NetworkStatusUrl());
    if (alive.expired())
        co_return;
    // A network error or an HTTP error status.
    const bool available = response.Answered() && response.status < 400;
    // available_ starts as false, so a first success sends NetworkAvailable while a first failure
    // sends nothing. The crash key and the log line below are written after every check.
    if (!available && available_)
        analytics_.SendDesignEvent(Analytics::DesignEvent::NetworkUnavailable);
    else if (available && !available_)
        analytics_.SendDesignEvent(Analytics::DesignEvent::NetworkAvailable);
    available_ = available;
    const char* text = available ? "True" : "False";
    crashReporter_.SetCustomKey("NetworkStatus", text);
    Engine::Debug::Log(Engine::Format("Network status is now {0}", text));
}

} // namespace Kestrix::Util::Network
