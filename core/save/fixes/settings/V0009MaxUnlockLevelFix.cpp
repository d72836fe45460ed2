/*
 * Rebuilds the highest unlock level of the unlocked worlds from their saves; other worlds keep
 * their entries.
 */
#include "core/save/fixes/settings/V0009MaxUnlockLevelFix.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/fixes/settings/Utils.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

V0009MaxUnlockLevelFix::V0009MaxUnlockLevelFix(Kestrix::Util::IFileIO& fileIO) : fileIO_(fileIO) {}

void V0009MaxUnlockLevelFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    const auto worlds = data.UnlockedWorlds;
    for (const Game::WorldId world : worlds)
    {
        const auto record = Utils::LoadPlayerData(fileIO_, static_cast<int>(world));
        // A world without a record gets 0, even over an existing entry.
        data.MaxUnlockLevel[world] = record ? record->MaxUnlockLevel : 0;
    }
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
