/*
 * Removes World4 from the merge-point snapshots and the unlocked list; absent entries are no
 * error.
 */
#include "core/save/fixes/settings/V0006LockWorld4Fix.h"

#include "core/save/IPlayerSettings.h"

#include <algorithm>

namespace Zoravel::SaveData::PlayerSettingsFix
{

void V0006LockWorld4Fix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    data.MergePointSnapShots.erase(Game::WorldId::World4);
    const auto found =
        std::find(data.UnlockedWorlds.begin(), data.UnlockedWorlds.end(), Game::WorldId::World4);
    // Erasing end() is undefined, so the check is needed. One occurrence is removed.
    if (found != data.UnlockedWorlds.end())
        data.UnlockedWorlds.erase(found);
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
