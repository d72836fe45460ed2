#pragma once

#include "core/data/CostData.h"
#include "core/data/RequirementType.h"
#include "core/data/WorldId.h"
#include "platform/json/Describe.h"

#include <string>
#include <vector>

namespace Zoravel::Data
{

// One unlock condition inside data assets (accessories, badge tiers, world unlocks); never saved
// by the game.
struct RequirementData
{
    struct UnlockedWorlds
    {
        std::vector<Game::WorldId> WorldIds;
    };

    Data::RequirementType RequirementType = Data::RequirementType::AnimalLevel;
    int Level = 0;
    Game::WorldId WorldId = Game::WorldId::World1; // None: any world
    CostData UnlockCost;
    std::string AchievementId;
    std::string DateUnlock;
    int ConsecutiveDays = 0;
    UnlockedWorlds WorldsUnlocked;
};
KX_JSON_RECORD(RequirementData::UnlockedWorlds, "Zoravel.Data.RequirementData+UnlockedWorlds", WorldIds)
KX_JSON_RECORD(RequirementData, "Zoravel.Data.RequirementData", RequirementType, Level, WorldId, UnlockCost,
               AchievementId, DateUnlock, ConsecutiveDays, WorldsUnlocked)

} // namespace Zoravel::Data
