#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Game
{

// The kind of a full-screen celebration; the overlay plays the timeline of the kind's name.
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
KX_ENUM(FancyUnlockType, "Zoravel.Game.FancyUnlockType", Critter, LevelUpWithUnlock, LevelUpNoUnlock, BuyItem,
        BiomeUnlock, Share, ClaimAchievement)

} // namespace Zoravel::Game
