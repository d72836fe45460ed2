#pragma once

#include "core/analytics/IAnalyticsProvider.h"
#include "core/util/ads/IAdPlacementInstance.h"

#include <string>
#include <string_view>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Time;
}

namespace Zoravel::Debugging
{
struct DebugSettings;
}

namespace Kestrix::Util::Ads::Mediation
{

class AdEventNameOverride;

// One ad unit as the game sees it: a state machine counted in ticks (one a frame, from the
// mediator) that loads an advert, shows it, reports impression, click, reward and close, retries
// failed loads with a doubling back-off and recovers from callbacks that never come by two
// watchdogs. It never loads by itself: a reset asks the mediator for a load slot. Load failures
// are counted, reported (no-fill excepted) and retried without end; a show failure answers the
// waiting feature. Touched only on the main thread; concrete units supply the network's side and
// replay the network's callbacks in SyncEvents.
class AdPlacementInstance : public IAdPlacementInstance
{
public:
    static constexpr int ticksPerSec = 30;
    static constexpr float RetryMinTime = 2.0f;
    static constexpr float RetryTimeChange = 2.0f;
    static constexpr int RetryTimeMax = 5000;
    // Ticks with the network reporting ready, and ticks after a reward, before a watchdog acts.
    static constexpr int LoadWatchdogTicks = 10;
    static constexpr int CloseWatchdogTicks = 100;

    // What every unit is made with.
    struct Dependencies
    {
        Analytics::IAnalyticsProvider& analytics;
        Zoravel::Debugging::DebugSettings& debugSettings;
        Di::SignalBus& signals;
        AdEventNameOverride& eventNames;
        // The engine's game time, for the load times.
        const Engine::Time& time;
    };

    AdType Type() const override { return adType_; }
    AdValueTier Value() const override { return adValue_; }
    bool ValidWithMTX() const override { return validWithMTX_; }
    AdPlacementStats& Stats() override { return stats_; }
    const std::string& GetMediationClass() override;
    int GetRetryTicksLeft() const override { return reloadTicks_ - stateTicks_; }
    AdPlacementType GamePlacementType() const override { return gamePlacementType_; }
    AdErrorState ErrorState() const override { return errorState_; }
    Mediation::AdPlacementState AdPlacementState() const override { return state_; }
    bool ImpressionsValidIfHasMTX(bool hasMTX) const override { return validWithMTX_ || !hasMTX; }
    void ShowAd(AdPlacementType placement) override;
    void HideAd() override;
    void Reset() override;
    void DestroyInstance() override;
    void Tick() override;
    // Acts only while a show of this unit is under way: a close after the watchdog or an abort
    // already closed it is logged and ignored.
    void UserClosed() override;
    std::string ToString() const override;

    // Run by the mediator's load queue; nothing on a destroyed unit.
    void LoadAd();

    const std::string& PlacementId() const { return placementId_; }
    float ReloadTickCount() const { return reloadTickCount_; }
    int ReloadTicks() const { return reloadTicks_; }
    int StateTicks() const { return stateTicks_; }

protected:
    AdPlacementInstance(AdType adType, AdValueTier adValue, std::string placementId, bool validWithMTX,
                        const Dependencies& dependencies);

    // The network's side, in the concrete unit.
    virtual float GetHeight() = 0;
    virtual std::string GetMediationClassInner() = 0;
    virtual void LoadAdInner() = 0;
    virtual void ResetInner() = 0;
    virtual void DestructorInner() = 0;
    virtual void ShowAdInner() = 0;
    virtual void HideAdInner() = 0;
    // Replays the network's callbacks received since the last tick, in arrival order.
    virtual void SyncEvents() = 0;
    virtual int QueueSize() = 0;

    // The network's callbacks, on the main thread.
    void AdLoaded();
    void AdFailedToLoad(AdErrorState error, std::string_view raw);
    void AdFailedToDisplay(AdErrorState error, std::string_view raw);
    void AdImpression();
    void UserClicked();
    void AdRewarded();

    // A diagnostic hook that writes nothing; safe from any thread.
    void LogAction(std::string_view) const {}

private:
    void SetState(Mediation::AdPlacementState state);
    void ResetState();
    void ScheduleReload();
    // Failed states: PreloadFailed from Preloading, else GeneralFailure.
    void EnterFailure();
    void LogEvent(const std::string& name, Analytics::AnalyticsParameters& parameters, std::string_view message,
                  AdPlacementType placement);

    const AdType adType_;
    const AdValueTier adValue_;
    const std::string placementId_;
    const bool validWithMTX_;
    Dependencies services_;

    int stateTicks_ = 0;
    int loadedTicks_ = 0;
    Mediation::AdPlacementState state_ = Mediation::AdPlacementState::None;
    std::string mediationClass_;
    AdErrorState errorState_ = AdErrorState::None;
    AdPlacementType gamePlacementType_ = AdPlacementType::None;
    float reloadTickCount_ = RetryMinTime;
    int reloadTicks_ = 0;
    // Between ShowAdInner and the close, failure or reset that ends the show.
    bool showing_ = false;
    AdPlacementStats stats_;

    const std::string event_impression;
    const std::string event_click;
    const std::string event_load_error;
    const std::string event_show_error;
    const std::string event_complete;
    const std::string event_reward;
    Analytics::AnalyticsParameters event_parameters;
    Analytics::AnalyticsParameters error_event_parameters;
};

} // namespace Kestrix::Util::Ads::Mediation
