#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Guid.h"

#include <map>

namespace Zoravel::SessionData
{

// The state of the current run that is never saved; every value starts again with the process.
class IPlayerSessionData
{
public:
    virtual ~IPlayerSessionData() = default;

    // The id of the last fatal incident; empty until one happens.
    virtual Engine::Guid LastIncidentId() const = 0;
    virtual void SetLastIncidentId(Engine::Guid id) = 0;
    // The app's start until the first interstitial.
    virtual Engine::DateTime LastInterstitialTime() const = 0;
    virtual void SetLastInterstitialTime(Engine::DateTime time) = 0;
    virtual Engine::DateTime LastRewardedAdWatchedTime() const = 0;
    virtual void SetLastRewardedAdWatchedTime(Engine::DateTime time) = 0;
    virtual int BiomeSwitchCount() const = 0;
    virtual void SetBiomeSwitchCount(int count) = 0;
    virtual int StoreViewOpenCount() const = 0;
    virtual void SetStoreViewOpenCount(int count) = 0;
    // Animals bought per animal index since the store last opened.
    virtual std::map<int, int>& PurchaseCountsFromLastStoreVisit() = 0;
    virtual void SetPurchaseCountsFromLastStoreVisit(std::map<int, int> counts) = 0;
    virtual Engine::Guid SessionGuid() const = 0;
    // The engine's game time when the session or the play of a world began, in seconds.
    virtual float SessionStartTime() const = 0;
    virtual bool AccessoryAddedOnCurrentVisit() const = 0;
    virtual void SetAccessoryAddedOnCurrentVisit(bool value) = 0;
    virtual bool AchievementClaimedOnCurrentVisit() const = 0;
    virtual void SetAchievementClaimedOnCurrentVisit(bool value) = 0;
    virtual void IncrementLowMemoryWarning() = 0;
    virtual int LowMemoryCount() const = 0;
    // One more animal bought under the index (the animal's level − 1).
    virtual void IncrementPurchaseCount(int index) = 0;
    // A world's play begins: the session start becomes the game time now.
    virtual void GameStarted() = 0;
};

} // namespace Zoravel::SessionData
