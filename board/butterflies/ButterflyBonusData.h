/*
 * Holds the frenzy's shared state as plain values that the bonus writes and others read. Setters
 * store what they are given, with no range check and no notice to anyone, and no field changes
 * another, so the caller must keep the set consistent.
 */
#pragma once

#include "board/butterflies/IButterflyBonusData.h"
#include "platform/di/Deps.h"

namespace Zoravel::Game
{

// The frenzy's state of one world scene, every field 0 or false at start.
class ButterflyBonusData final : public IButterflyBonusData
{
public:
    using Interfaces = Di::Implements<IButterflyBonusData>;

    int ButterfliesCaught() const override { return butterfliesCaught_; }
    void SetButterfliesCaught(int caught) override { butterfliesCaught_ = caught; }
    int ButterfliesSpawned() const override { return butterfliesSpawned_; }
    void SetButterfliesSpawned(int spawned) override { butterfliesSpawned_ = spawned; }
    bool IsBonusActive() const override { return isBonusActive_; }
    void SetIsBonusActive(bool active) override { isBonusActive_ = active; }
    float BonusTimeRemainingSeconds() const override { return bonusTimeRemainingSeconds_; }
    void SetBonusTimeRemainingSeconds(float seconds) override { bonusTimeRemainingSeconds_ = seconds; }
    bool IsAwardPending() const override { return isAwardPending_; }
    void SetIsAwardPending(bool pending) override { isAwardPending_ = pending; }

private:
    int butterfliesCaught_ = 0;
    int butterfliesSpawned_ = 0;
    bool isBonusActive_ = false;
    float bonusTimeRemainingSeconds_ = 0.0f;
    // Becomes true when a frenzy ends and false on collection, so it can be true while
    // isBonusActive_ is false.
    bool isAwardPending_ = false;
};

} // namespace Zoravel::Game
