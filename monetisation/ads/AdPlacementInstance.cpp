/*
 * Drives one ad unit from load request to close, calling the concrete unit for the network's part.
 * Reset clears the unit and fires a signal that carries a call to LoadAd; the result returns
 * through AdLoaded or AdFailedToLoad, and a failed load waits in ScheduledReload until Tick resets
 * the unit again. UserClosed and AdFailedToDisplay end a show by logging, signalling and then
 * resetting, in that order. SetState restarts the tick count that the back-off and both watchdogs
 * read, so a state change has to go through it.
 */
#include "monetisation/ads/AdPlacementInstance.h"

#include "core/util/ads/AdSignals.h"
#include "core/util/debug/DebugSettings.h"
#include "monetisation/ads/AdEventNameOverride.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <cmath>

namespace Kestrix::Util::Ads::Mediation
{

namespace
{
using EventType = AdEventNameOverride::EventType;

// Sets a parameter in place, appending it the first time, so a reused dictionary keeps its order
// and its storage.
void Set(Analytics::AnalyticsParameters& parameters, std::string_view name, std::string_view value)
{
    for (auto& [key, text] : parameters)
        if (key == name)
        {
            text.assign(value);
            return;
        }
    parameters.emplace_back(std::string(name), std::string(value));
}
} // namespace

// The event names are looked up once here and kept, so a later override doesn't reach a unit
// already made. The services are held by reference and must outlive the unit.
AdPlacementInstance::AdPlacementInstance(AdType adType, AdValueTier adValue, std::string placementId,
                                         bool validWithMTX, const Dependencies& dependencies)
    : adType_(adType), adValue_(adValue), placementId_(std::move(placementId)), validWithMTX_(validWithMTX),
      services_(dependencies),
      event_impression(dependencies.eventNames.GetEventName(adType, EventType::Impression)),
      event_click(dependencies.eventNames.GetEventName(adType, EventType::Click)),
      event_load_error(dependencies.eventNames.GetEventName(adType, EventType::LoadError)),
      event_show_error(dependencies.eventNames.GetEventName(adType, EventType::ShowError)),
      event_complete(dependencies.eventNames.GetEventName(adType, EventType::Completed)),
      event_reward(dependencies.eventNames.GetEventName(adType, EventType::Reward))
{
}

const std::string& AdPlacementInstance::GetMediationClass()
{
    std::string inner = GetMediationClassInner();
    // An empty answer from the network keeps the last known name, so an event can still carry it
    // until a reset or a failed load clears it.
    if (!inner.empty() && inner != mediationClass_)
        mediationClass_ = std::move(inner);
    return mediationClass_;
}

std::string AdPlacementInstance::ToString() const
{
    return Engine::Format("AdInstance-{0}_{1}_{2}:{3}", adType_, gamePlacementType_, adValue_, state_);
}

void AdPlacementInstance::SetState(Mediation::AdPlacementState state)
{
    // Setting the current state again leaves the count running: a second reward 40 ticks into
    // Completed doesn't push back the close watchdog.
    if (state == state_)
        return;
    state_ = state;
    stateTicks_ = 0;
}

void AdPlacementInstance::ResetState()
{
    // The back-off factor, the statistics and the last placement are left alone, so repeated
    // failures go on waiting longer across resets.
    errorState_ = AdErrorState::None;
    mediationClass_.clear();
    SetState(Mediation::AdPlacementState::None);
    reloadTicks_ = 0;
    showing_ = false;
}

void AdPlacementInstance::Reset()
{
    mediationClass_.clear();
    ResetInner();
    ResetState();
    // The action holds a bare pointer to this unit, which therefore has to outlive it.
    services_.signals.Fire(AdSignals::RequestLoadAd{[this] { LoadAd(); }});
}

void AdPlacementInstance::LoadAd()
{
    // A unit a purchase destroyed may still have a load in the mediator's queue.
    if (state_ == Mediation::AdPlacementState::Destroyed)
        return;
    ResetState();
    ++stats_.requests;
    // Set before the network is asked, so a failure reported from inside LoadAdInner still counts
    // as a failed preload.
    SetState(Mediation::AdPlacementState::Preloading);
    LoadAdInner();
}

void AdPlacementInstance::AdLoaded()
{
    if (services_.debugSettings.AlwaysFailAdLoading)
    {
        AdFailedToLoad(AdErrorState::Internal, "Debug Load Fail");
        return;
    }
    stats_.lastLoadTime = services_.time.time();
    ++stats_.loaded;
    SetState(Mediation::AdPlacementState::Loaded);
    GetMediationClass();
    reloadTickCount_ = RetryMinTime;
}

void AdPlacementInstance::EnterFailure()
{
    SetState(state_ == Mediation::AdPlacementState::Preloading ? Mediation::AdPlacementState::PreloadFailed
                                                                : Mediation::AdPlacementState::GeneralFailure);
}

void AdPlacementInstance::AdFailedToLoad(AdErrorState error, std::string_view raw)
{
    errorState_ = error;
    // A failure while a reload is already due leaves that reload as it is.
    const bool reloadDue = state_ == Mediation::AdPlacementState::ScheduledReload;
    // The flag is read first because EnterFailure overwrites the state. The failed state lasts
    // until ScheduleReload replaces it below.
    if (!reloadDue)
        EnterFailure();
    if (error == AdErrorState::NoFill)
        ++stats_.loadFail_nofill;
    else
    {
        ++stats_.loadFail_other;
        Set(error_event_parameters, "raw", raw);
        LogEvent(event_load_error, error_event_parameters, Engine::EnumToString(error), AdPlacementType::None);
    }
    mediationClass_.clear();
    errorState_ = AdErrorState::None;
    if (!reloadDue)
        ScheduleReload();
}

void AdPlacementInstance::ScheduleReload()
{
    if (state_ == Mediation::AdPlacementState::ScheduledReload)
        return;
    // Turns seconds into ticks: a factor of 2 gives 60, then 120, 240 and on to 3840; at 256 the
    // product 7680 is cut to 5000.
    reloadTicks_ = std::min(static_cast<int>(std::trunc(static_cast<double>(reloadTickCount_) * ticksPerSec)),
                            RetryTimeMax);
    // The factor stops growing once the back-off is at its cap; it would overflow the ticks.
    if (reloadTicks_ < RetryTimeMax)
        reloadTickCount_ *= RetryTimeChange;
    SetState(Mediation::AdPlacementState::ScheduledReload);
}

void AdPlacementInstance::Tick()
{
    if (state_ == Mediation::AdPlacementState::Destroyed)
        return;
    // Callbacks are replayed before the counting, so a load reported in this tick is handled ahead
    // of the watchdog.
    SyncEvents();
    ++stateTicks_;
    loadedTicks_ = IsLoaded() ? loadedTicks_ + 1 : 0;
    if (state_ == Mediation::AdPlacementState::ScheduledReload && stateTicks_ >= reloadTicks_)
        Reset();
    // The load watchdog needs both counts. A new load doesn't clear loadedTicks_, so the time in
    // the state gives each load its own 10 ticks even if the network was ready all along.
    if (stateTicks_ <= LoadWatchdogTicks)
        return;
    // The network has reported ready for a while but its loaded callback never came.
    if (state_ == Mediation::AdPlacementState::Preloading && loadedTicks_ > LoadWatchdogTicks)
        AdLoaded();
    // Rewarded, but the close never came.
    if (state_ == Mediation::AdPlacementState::Completed && stateTicks_ > CloseWatchdogTicks)
        UserClosed();
}

void AdPlacementInstance::ShowAd(AdPlacementType placement)
{
    // The machine and the network must both say loaded. A refused show sends no signal, so the
    // caller gets no answer.
    if (state_ != Mediation::AdPlacementState::Loaded || !IsLoaded())
        return;
    GetMediationClass();
    gamePlacementType_ = placement;
    if (services_.debugSettings.AlwaysFailAdImpressions)
    {
        AdFailedToDisplay(AdErrorState::Internal, "Debug Show Fail");
        return;
    }
    ++stats_.shown;
    // Set before the network is asked, so a close arriving during ShowAdInner is accepted. The
    // state stays Loaded meanwhile.
    showing_ = true;
    ShowAdInner();
}

void AdPlacementInstance::AdImpression()
{
    GetMediationClass();
    LogEvent(event_impression, event_parameters, "", gamePlacementType_);
    if (adType_ == AdType::Banner)
        services_.signals.Fire(AdSignals::BannerHeightChanged{GetHeight()});
}

void AdPlacementInstance::UserClicked()
{
    LogEvent(event_click, event_parameters, "", gamePlacementType_);
}

void AdPlacementInstance::AdRewarded()
{
    // Entering Completed starts the close watchdog's count; showing_ stays true so that the close
    // is still taken.
    SetState(Mediation::AdPlacementState::Completed);
    LogEvent(event_reward, event_parameters, "", gamePlacementType_);
    services_.signals.Fire(AdSignals::VideoCompleted{gamePlacementType_, errorState_, true});
}

void AdPlacementInstance::UserClosed()
{
    if (!showing_)
    {
        Engine::Debug::Log(Engine::Format("{0}: a close with no show under way is ignored", ToString()));
        return;
    }
    showing_ = false;
    ++stats_.completed;
    SetState(Mediation::AdPlacementState::Completed);
    LogEvent(event_complete, event_parameters, "", gamePlacementType_);
    // Sent before Reset, which clears the error it carries. The grant flag is false here, since
    // AdRewarded has already sent the grant.
    services_.signals.Fire(AdSignals::VideoCompleted{gamePlacementType_, errorState_, false});
    Reset();
}

void AdPlacementInstance::AdFailedToDisplay(AdErrorState error, std::string_view raw)
{
    showing_ = false;
    ++stats_.showFail;
    errorState_ = error;
    EnterFailure();
    Set(error_event_parameters, "raw", raw);
    LogEvent(event_show_error, error_event_parameters, Engine::EnumToString(error), gamePlacementType_);
    services_.signals.Fire(AdSignals::AdFailedToShow{adType_, gamePlacementType_});
    services_.signals.Fire(AdSignals::VideoCompleted{gamePlacementType_, error, false});
    // A failed show has no back-off: the next load is requested at once and the factor stays as it
    // was.
    Reset();
}

void AdPlacementInstance::HideAd()
{
    HideAdInner();
    Reset();
}

void AdPlacementInstance::DestroyInstance()
{
    DestructorInner();
    ResetState();
    // Has to follow ResetState, which sets None. A load still queued then finds Destroyed and
    // returns.
    SetState(Mediation::AdPlacementState::Destroyed);
}

void AdPlacementInstance::LogEvent(const std::string& name, Analytics::AnalyticsParameters& parameters,
                                   std::string_view message, AdPlacementType placement)
{
    // The dictionary is reused between events, so these four are rewritten each time; an enum
    // value without a name is sent as empty text.
    Set(parameters, "mediation_class", GetMediationClass());
    Set(parameters, "message", message);
    Set(parameters, "tier", Engine::EnumName(adValue_).value_or(""));
    Set(parameters, "type", Engine::EnumName(placement).value_or(""));
    services_.analytics.LogEvent(name, parameters);
}

} // namespace Kestrix::Util::Ads::Mediation
