/*
 * Overwrites the advert unlock level with the unlock level as it stands when this runs.
 */
#include "core/save/fixes/data/V0004AdWatchStoreUnlockLevelFix.h"

#include "core/save/IPlayerData.h"

namespace Zoravel::SaveData::PlayerDataFix
{

void V0004AdWatchStoreUnlockLevelFix::Apply(Kestrix::SaveData::IPlayerData& data)
{
    data.AdWatchStoreUnlockLevel = data.MaxUnlockLevel;
}

} // namespace Zoravel::SaveData::PlayerDataFix
