/*
 * Brings existing per-world unlock levels back in line with the world saves, without creating
 * entries.
 */
#include "core/save/fixes/settings/V0012MaxUnlockLevelFix.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/fixes/settings/Utils.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

V0012MaxUnlockLevelFix::V0012MaxUnlockLevelFix(Kestrix::Util::IFileIO& fileIO) : fileIO_(fileIO) {}

void V0012MaxUnlockLevelFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    const auto worlds = data.UnlockedWorlds;
    for (const Game::WorldId world : worlds)
    {
        const auto record = Utils::LoadPlayerData(fileIO_, static_cast<int>(world));
        // Unlike the version 9 fix, a missing record leaves the entry alone instead of setting it
        // to 0.
        if (!record)
            continue;
        // Uses find because operator[] would insert an entry. A stored 3 against a saved 6 becomes
        // 6, and the reverse becomes 3.
        const auto entry = data.MaxUnlockLevel.find(world);
        if (entry != data.MaxUnlockLevel.end() && entry->second != record->MaxUnlockLevel)
            entry->second = record->MaxUnlockLevel;
    }
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
