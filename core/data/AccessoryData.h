#pragma once

#include "core/data/AccessoryId.h"
#include "core/data/AccessoryType.h"
#include "core/data/CostData.h"
#include "core/data/RequirementData.h"
#include "core/data/WorldId.h"
#include "platform/json/Describe.h"

#include <string>

namespace Zoravel::Data
{

// One hat, costume or skin of the game data. Sprites are named by their id: the front end draws
// them.
struct AccessoryData
{
    AccessoryId Id = AccessoryId::CowboyHat;
    std::string Name;
    std::string Sprite;
    Data::AccessoryType AccessoryType = Data::AccessoryType::Hat;
    CostData UnlockCost;
    CostData Cost;
    RequirementData UnlockRequirement;
    bool HideInStore = false;
    Game::WorldId SkinWorld = Game::WorldId::None; // for skins: the world whose animal it fits
    int SkinAnimal = 0;                            // for skins: the 1-based level of that animal

    bool IsSkin() const { return AccessoryType == Data::AccessoryType::Skin; }
};
KX_JSON_RECORD(AccessoryData, "Zoravel.Data.AccessoryData", Id, Name, Sprite, AccessoryType, UnlockCost, Cost,
               UnlockRequirement, HideInStore, SkinWorld, SkinAnimal)

} // namespace Zoravel::Data
