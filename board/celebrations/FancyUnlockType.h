#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Game
{

// The timeline a full-screen celebration plays.
enum class FancyUnlockType
{
    Critter = 0,
    LevelUpWithUnlock = 1,
    LevelUpNoUnlock = 2,
    BuyItem = 3,
    BiomeUnlock = 4,
    Share = 5,
    ClaimAchievement = 6,
};
KX_ENUM(FancyUnlockType, "Zoravel.UI.FancyUnlockType", Critter, LevelUpWithUnlock, LevelUpNoUnlock, BuyItem,
        BiomeUnlock, Share, ClaimAchievement)

} // namespace Zoravel::Game
