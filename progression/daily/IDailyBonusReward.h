#pragma once

#include "progression/daily/DailyRewardType.h"

namespace Zoravel::Game::DailyReward
{

// One daily reward flow: it shows its side tab while its prize is due.
class IDailyBonusReward
{
public:
    virtual ~IDailyBonusReward() = default;

    virtual DailyRewardType ForType() const = 0;
    // Shows or hides its tab now.
    virtual void Setup() = 0;
};

} // namespace Zoravel::Game::DailyReward
