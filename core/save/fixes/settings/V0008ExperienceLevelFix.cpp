/*
 * Fills the settings' per-world experience level from the unlocked worlds' own saves.
 */
#include "core/save/fixes/settings/V0008ExperienceLevelFix.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/fixes/settings/Utils.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

V0008ExperienceLevelFix::V0008ExperienceLevelFix(Kestrix::Util::IFileIO& fileIO) : fileIO_(fileIO) {}

void V0008ExperienceLevelFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    const auto worlds = data.UnlockedWorlds;
    for (const Game::WorldId world : worlds)
    {
        // The enum's numeric value is the world number in the file name.
        const auto record = Utils::LoadPlayerData(fileIO_, static_cast<int>(world));
        // Replaces an earlier entry; a world with no record gets 1.
        data.ExperienceLevel[world] = record ? record->ExperienceLevel : 1;
    }
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
