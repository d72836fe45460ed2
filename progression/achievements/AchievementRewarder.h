#pragma once

#include "platform/di/Deps.h"
#include "progression/achievements/AchievementId.h"

namespace Zoravel::Game
{
class ICurrencyGranter;
class ICurrencyTracker;
} // namespace Zoravel::Game

namespace Kestrix::Achievement
{

class AchievementSet;

// Pays a claimed achievement's reward: gems, a fixed number of hearts, or seconds of the board's
// heart income at the current boosts.
class AchievementRewarder
{
public:
    using Inject =
        Di::Deps<const AchievementSet&, Zoravel::Game::ICurrencyTracker&, Zoravel::Game::ICurrencyGranter&>;

    AchievementRewarder(const AchievementSet& set, Zoravel::Game::ICurrencyTracker& wallet,
                        Zoravel::Game::ICurrencyGranter& income);

    void ApplyReward(AchievementId id);

private:
    const AchievementSet& set_;
    Zoravel::Game::ICurrencyTracker& wallet_;
    Zoravel::Game::ICurrencyGranter& income_;
};

} // namespace Kestrix::Achievement
