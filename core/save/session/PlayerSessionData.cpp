/*
 * Starts sessions and reports them to analytics. Initialize opens the first one and then listens
 * for focus; a focus gain not put down to an advert opens the next through NewSession, which draws
 * a new id before LogSessionStart sends it.
 */
#include "core/save/session/PlayerSessionData.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/util/ads/IAdMediator.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Zoravel::SessionData
{

PlayerSessionData::PlayerSessionData(Kestrix::Util::IApplicationLifecycle& lifecycle,
                                     Kestrix::Util::Ads::Mediation::IAdMediator& adMediator,
                                     Kestrix::Analytics::IAnalyticsProvider& analytics, Engine::Time& time)
    : lifecycle_(lifecycle), adMediator_(adMediator), analytics_(analytics), time_(time),
      lastInterstitialTime_(Engine::DateTime::Now()), sessionGuid_(Engine::Guid::NewGuid()),
      sessionStartTime_(time.time())
{
}

void PlayerSessionData::Initialize()
{
    // Replaces the id drawn in the constructor, which is never reported; an id read before this
    // call belongs to no logged session.
    NewSession();
    focus_ = lifecycle_.OnApplicationDidFocus().Add([this](bool hasFocus) { FocusEvent(hasFocus); });
}

void PlayerSessionData::GameStarted()
{
    // The id stays: play in a world restarts the clock within the same session.
    sessionStartTime_ = time_.time();
}

void PlayerSessionData::NewSession()
{
    sessionStartTime_ = time_.time();
    sessionGuid_ = Engine::Guid::NewGuid();
    Engine::Debug::Log("New Session " + sessionGuid_.ToString());
    LogSessionStart();
}

void PlayerSessionData::LogSessionStart()
{
    // Empty before the first report, so it cannot equal an id then.
    if (lastLoggedSession_ == sessionGuid_)
        return;
    lastLoggedSession_ = sessionGuid_;
    analytics_.LogEvent("SessionStart", {{"Value", sessionGuid_.ToString()}});
}

void PlayerSessionData::FocusEvent(bool hasFocus)
{
    Engine::Debug::Log("New Session?");
    if (hasFocus && !adMediator_.AppLifecycleEventLikelyFromAd())
        NewSession();
}

} // namespace Zoravel::SessionData
