/*
 * Copies the unlocked worlds' coin balances from their saves into the settings.
 */
#include "core/save/fixes/settings/V0011CoinBalanceFix.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/fixes/settings/Utils.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

V0011CoinBalanceFix::V0011CoinBalanceFix(Kestrix::Util::IFileIO& fileIO) : fileIO_(fileIO) {}

void V0011CoinBalanceFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    const auto worlds = data.UnlockedWorlds;
    for (const Game::WorldId world : worlds)
    {
        // This can also write the world's file into the save folder.
        const auto record = Utils::LoadPlayerData(fileIO_, static_cast<int>(world));
        // A world with no record is set to 0, replacing an existing entry.
        data.CoinBalance[world] = record ? record->CoinBalance : 0.0f;
    }
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
