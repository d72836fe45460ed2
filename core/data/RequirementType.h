#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Data
{

// The kinds of unlock condition that requirement processors judge.
enum class RequirementType
{
    AnimalLevel = 0,
    XpLevel = 1,
    PrestigeLevel = 2,
    ConsecutivePlayDays = 3,
    Achievement = 4,
    DateUnlock = 5,
    PurchaseUnlock = 6,
    WorldUnlock = 7,
    None = 99,
};
KX_ENUM(RequirementType, "Zoravel.Data.RequirementType", AnimalLevel, XpLevel, PrestigeLevel,
        ConsecutivePlayDays, Achievement, DateUnlock, PurchaseUnlock, WorldUnlock, None)

} // namespace Zoravel::Data
