#pragma once

namespace Zoravel::Game
{

// The butterfly frenzy's shared state in the world scene, read and written by the bonus, the
// waves, the bundle spawner and the interstitial rules. Nothing of it is saved.
class IButterflyBonusData
{
public:
    virtual ~IButterflyBonusData() = default;

    // Catches toward the next frenzy; 0 again when a frenzy ends.
    virtual int ButterfliesCaught() const = 0;
    virtual void SetButterfliesCaught(int caught) = 0;
    // Butterflies spawned since the last frenzy ended: the index of the wave interval.
    virtual int ButterfliesSpawned() const = 0;
    virtual void SetButterfliesSpawned(int spawned) = 0;
    // A frenzy runs: every new bundle is an egg, waves spawn nothing, interstitials hold back.
    virtual bool IsBonusActive() const = 0;
    virtual void SetIsBonusActive(bool active) = 0;
    // Seconds left in the running frenzy.
    virtual float BonusTimeRemainingSeconds() const = 0;
    virtual void SetBonusTimeRemainingSeconds(float seconds) = 0;
    // A finished frenzy's bonus waits for collection; waves spawn nothing meanwhile.
    virtual bool IsAwardPending() const = 0;
    virtual void SetIsAwardPending(bool pending) = 0;
};

} // namespace Zoravel::Game
