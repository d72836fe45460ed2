/*
 * Scans the board for its highest tile type and lifts the unlock level to it.
 */
#include "core/save/fixes/data/V0003MaxAnimalUnlockDataFix.h"

#include "core/save/IPlayerData.h"
#include "platform/engine/Debug.h"

#include <algorithm>

namespace Zoravel::SaveData::PlayerDataFix
{

void V0003MaxAnimalUnlockDataFix::Apply(Kestrix::SaveData::IPlayerData& data)
{
    Engine::Debug::Log("Applying fix for max unlocked animals");
    int highest = 0;
    for (const auto& [slot, tile] : data.Slots)
        highest = std::max(highest, tile.Type);
    // Only raises: tiles 2, 5 and 3 lift a level of 4 to 5, while a level of 7 stays.
    if (data.MaxUnlockLevel < highest)
        data.MaxUnlockLevel = highest;
}

} // namespace Zoravel::SaveData::PlayerDataFix
