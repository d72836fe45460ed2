/*
 * Makes one pass over the worn accessories, noting each placement where a skin sits on an animal
 * other than its own and cutting the owned count of that skin to one, then takes the noted
 * placements off.
 */
#include "core/save/fixes/settings/V0013AppliedCostumesFix.h"

#include "core/data/GameData.h"
#include "core/save/IPlayerSettings.h"

#include <vector>

namespace Zoravel::SaveData::PlayerSettingsFix
{

V0013AppliedCostumesFix::V0013AppliedCostumesFix(const Data::GameData& gameData) : gameData_(gameData) {}

void V0013AppliedCostumesFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    // Erasing inside the loop would invalidate the iterator it stands on, so removals wait for a
    // second loop.
    std::vector<Game::AccessoryLookup> misplaced;
    for (const auto& [placement, id] : data.AccessoriesActive)
    {
        const Data::AccessoryData* accessory = gameData_.GetAccessoryData(id);
        if (accessory == nullptr || !accessory->IsSkin())
            continue;
        // AnimalIndex counts from 0 and SkinAnimal from 1: index 2 fits a SkinAnimal of 3.
        if (placement.WorldId == accessory->SkinWorld && placement.AnimalIndex + 1 == accessory->SkinAnimal)
            continue;
        misplaced.push_back(placement);
        const auto owned = data.AccessoryInventory.find(id);
        if (owned != data.AccessoryInventory.end() && owned->second > 1)
            owned->second = 1;
    }
    for (const Game::AccessoryLookup& placement : misplaced)
        data.AccessoriesActive.erase(placement);
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
