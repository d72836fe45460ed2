/*
 * Completes the unlocked list with the first two worlds and gives World3 a zero snapshot, provided
 * a starting world is set.
 */
#include "core/save/fixes/settings/V0005UnlockedWorldsFix.h"

#include "core/save/IPlayerSettings.h"

#include <algorithm>

namespace Zoravel::SaveData::PlayerSettingsFix
{

void V0005UnlockedWorldsFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    using Game::WorldId;
    if (data.StartingWorld == WorldId::None)
        return;
    // The search avoids duplicates: a list holding just World2 gains World1 at its end.
    for (const WorldId world : {WorldId::World1, WorldId::World2})
        if (std::find(data.UnlockedWorlds.begin(), data.UnlockedWorlds.end(), world) ==
            data.UnlockedWorlds.end())
            data.UnlockedWorlds.push_back(world);
    // A snapshot already taken stays as it is.
    data.MergePointSnapShots.try_emplace(WorldId::World3, 0);
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
