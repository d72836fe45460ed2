/*
 * Holds the session data in public fields that the interface's getters and setters read and write
 * directly, so a test can prepare a value or check it without going through the interface. Two
 * members do more than copy a field: the purchase counts are shared by reference, and GameStarted
 * passes the call on to an optional hook.
 */
#pragma once

#include "core/save/session/IPlayerSessionData.h"

#include <functional>
#include <map>

namespace Kestrix::Testing
{

// The session's values held plainly, every one settable, nothing tied to the app's lifecycle.
class FakePlayerSessionData final : public Zoravel::SessionData::IPlayerSessionData
{
public:
    Engine::Guid LastIncidentId() const override { return incident; }
    void SetLastIncidentId(Engine::Guid id) override { incident = id; }
    Engine::DateTime LastInterstitialTime() const override { return lastInterstitial; }
    void SetLastInterstitialTime(Engine::DateTime time) override { lastInterstitial = time; }
    Engine::DateTime LastRewardedAdWatchedTime() const override { return lastRewarded; }
    void SetLastRewardedAdWatchedTime(Engine::DateTime time) override { lastRewarded = time; }
    int BiomeSwitchCount() const override { return biomeSwitches; }
    void SetBiomeSwitchCount(int count) override { biomeSwitches = count; }
    int StoreViewOpenCount() const override { return storeOpens; }
    void SetStoreViewOpenCount(int count) override { storeOpens = count; }
    // Returns the map itself, not a copy, so edits made by the caller land in visitPurchases and
    // show in later reads.
    std::map<int, int>& PurchaseCountsFromLastStoreVisit() override { return visitPurchases; }
    void SetPurchaseCountsFromLastStoreVisit(std::map<int, int> counts) override { visitPurchases = counts; }
    Engine::Guid SessionGuid() const override { return guid; }
    // No field backs this getter: the session start is fixed at zero and a test cannot move it.
    float SessionStartTime() const override { return 0.0f; }
    bool AccessoryAddedOnCurrentVisit() const override { return accessoryAdded; }
    void SetAccessoryAddedOnCurrentVisit(bool value) override { accessoryAdded = value; }
    bool AchievementClaimedOnCurrentVisit() const override { return achievementClaimed; }
    void SetAchievementClaimedOnCurrentVisit(bool value) override { achievementClaimed = value; }
    void IncrementLowMemoryWarning() override { ++lowMemory; }
    int LowMemoryCount() const override { return lowMemory; }
    // The map inserts a missing index with a count of zero before the increment, so the first
    // purchase of index 4 leaves 1 there and the second leaves 2.
    void IncrementPurchaseCount(int index) override { ++visitPurchases[index]; }
    void GameStarted() override
    {
        // Calling an empty std::function throws, so a test that sets no hook relies on this check.
        if (gameStarted)
            gameStarted();
    }

    Engine::Guid guid;
    Engine::Guid incident;
    Engine::DateTime lastInterstitial;
    Engine::DateTime lastRewarded;
    int biomeSwitches = 0;
    int storeOpens = 0;
    std::map<int, int> visitPurchases;
    bool accessoryAdded = false;
    bool achievementClaimed = false;
    int lowMemory = 0;
    std::function<void()> gameStarted;
};

} // namespace Kestrix::Testing
