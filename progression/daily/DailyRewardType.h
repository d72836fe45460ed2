#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Game::DailyReward
{

// The daily reward the remote settings choose: the pick-a-card bonus or the calendar.
enum class DailyRewardType
{
    Chance = 0,
    Calendar = 1,
};
KX_ENUM(DailyRewardType, "Zoravel.Game.DailyReward.DailyRewardType", Chance, Calendar)

} // namespace Zoravel::Game::DailyReward
