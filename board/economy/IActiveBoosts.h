#pragma once

#include "board/economy/StackedBoost.h"
#include "platform/runtime/TimeSpan.h"

#include <vector>

namespace Zoravel::Game
{

// The running boosts, the hearts doubler and the permanent double-hearts upgrade, as the heart
// income and the top bar see them. Every answer is worked out afresh from the player records.
class IActiveBoosts
{
public:
    virtual ~IActiveBoosts() = default;

    // The running boosts grouped by multiplier, in the order the groups were opened.
    virtual std::vector<StackedBoost> StackedMultipliers() = 0;
    // The doubler runs (and the upgrade, which replaces it, is not owned).
    virtual bool AdMultiplierActive() = 0;
    virtual bool PermanentDoubleHeartsActive() = 0;
    // The parts add up: the groups' multipliers, 2 for the doubler, 2 for the upgrade; at least 1.
    virtual int TotalMultiplier() = 0;
    // Until the last group ends; the largest span for the upgrade alone; else until the doubler
    // ends (negative once it has).
    virtual Engine::TimeSpan TimeRemaining() = 0;
};

} // namespace Zoravel::Game
