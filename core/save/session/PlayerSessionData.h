/*
 * Keeps the run's counters, times and flags in memory behind plain getters and setters, next to
 * the session's id and start time. A new session replaces only the id and the start time; the
 * other values carry on until a caller sets them. Initialize has to run before focus changes can
 * start sessions.
 */
#pragma once

#include "core/save/session/IPlayerSessionData.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <optional>

namespace Engine
{
class Time;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Util
{
class IApplicationLifecycle;
}

namespace Kestrix::Util::Ads::Mediation
{
class IAdMediator;
}

namespace Zoravel::SessionData
{

// The run's unsaved state, one instance for the whole run. A session starts when the service
// starts and again on every focus gain that an advert did not cause; each session is reported
// once with "SessionStart".
class PlayerSessionData final : public IPlayerSessionData, public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<IPlayerSessionData, Di::IInitializable>;
    using Inject =
        Di::Deps<Kestrix::Util::IApplicationLifecycle&, Kestrix::Util::Ads::Mediation::IAdMediator&,
                 Kestrix::Analytics::IAnalyticsProvider&, Engine::Time&>;

    PlayerSessionData(Kestrix::Util::IApplicationLifecycle& lifecycle,
                      Kestrix::Util::Ads::Mediation::IAdMediator& adMediator,
                      Kestrix::Analytics::IAnalyticsProvider& analytics, Engine::Time& time);

    void Initialize() override;

    Engine::Guid LastIncidentId() const override { return lastIncidentId_; }
    void SetLastIncidentId(Engine::Guid id) override { lastIncidentId_ = id; }
    Engine::DateTime LastInterstitialTime() const override { return lastInterstitialTime_; }
    void SetLastInterstitialTime(Engine::DateTime time) override { lastInterstitialTime_ = time; }
    Engine::DateTime LastRewardedAdWatchedTime() const override { return lastRewardedAdWatchedTime_; }
    void SetLastRewardedAdWatchedTime(Engine::DateTime time) override { lastRewardedAdWatchedTime_ = time; }
    int BiomeSwitchCount() const override { return biomeSwitchCount_; }
    void SetBiomeSwitchCount(int count) override { biomeSwitchCount_ = count; }
    int StoreViewOpenCount() const override { return storeViewOpenCount_; }
    void SetStoreViewOpenCount(int count) override { storeViewOpenCount_ = count; }
    // Hands out the live map, so a caller's changes through the reference are changes to the
    // stored counts.
    std::map<int, int>& PurchaseCountsFromLastStoreVisit() override { return purchaseCounts_; }
    void SetPurchaseCountsFromLastStoreVisit(std::map<int, int> counts) override
    {
        // Replaces the contents of the same map object: a reference to the map stays good, but
        // iterators and references to its old entries must not be used afterwards.
        purchaseCounts_ = std::move(counts);
    }
    Engine::Guid SessionGuid() const override { return sessionGuid_; }
    float SessionStartTime() const override { return sessionStartTime_; }
    bool AccessoryAddedOnCurrentVisit() const override { return accessoryAdded_; }
    void SetAccessoryAddedOnCurrentVisit(bool value) override { accessoryAdded_ = value; }
    bool AchievementClaimedOnCurrentVisit() const override { return achievementClaimed_; }
    void SetAchievementClaimedOnCurrentVisit(bool value) override { achievementClaimed_ = value; }
    void IncrementLowMemoryWarning() override { ++lowMemoryCount_; }
    int LowMemoryCount() const override { return lowMemoryCount_; }
    // An index not seen before is created at 0 and then raised, so the first purchase under index
    // 3 gives 1.
    void IncrementPurchaseCount(int index) override { ++purchaseCounts_[index]; }
    void GameStarted() override;

private:
    void NewSession();
    void LogSessionStart();
    // Losing focus changes nothing; the session goes on until focus returns.
    void FocusEvent(bool hasFocus);

    // The four services are held by reference and must outlive this object.
    Kestrix::Util::IApplicationLifecycle& lifecycle_;
    Kestrix::Util::Ads::Mediation::IAdMediator& adMediator_;
    Kestrix::Analytics::IAnalyticsProvider& analytics_;
    Engine::Time& time_;
    Engine::Guid lastIncidentId_;
    Engine::DateTime lastInterstitialTime_;
    // Unlike the interstitial time, this is not set to the current time at construction; it keeps
    // its default value until the setter is called.
    Engine::DateTime lastRewardedAdWatchedTime_;
    int biomeSwitchCount_ = 0;
    int storeViewOpenCount_ = 0;
    std::map<int, int> purchaseCounts_;
    Engine::Guid sessionGuid_;
    float sessionStartTime_ = 0.0f;
    bool accessoryAdded_ = false;
    bool achievementClaimed_ = false;
    int lowMemoryCount_ = 0;
    // The id last sent to analytics, which keeps one session from being reported twice.
    std::optional<Engine::Guid> lastLoggedSession_;
    // Its callback captures this object. Being the last member it is destroyed first, which ends
    // the subscription while the fields that the callback uses still exist.
    Engine::ScopedConnection focus_;
};

} // namespace Zoravel::SessionData
