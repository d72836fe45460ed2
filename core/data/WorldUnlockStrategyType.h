#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::WorldUnlock
{

// The rule that unlocks further worlds, chosen once per install.
enum class WorldUnlockStrategyType
{
    None = 0, // not chosen yet
    MergePoint = 1,
    ExperienceLevel = 2,
};
KX_ENUM(WorldUnlockStrategyType, "Zoravel.WorldUnlock.WorldUnlockStrategyType", None, MergePoint,
        ExperienceLevel)

} // namespace Zoravel::WorldUnlock
