/*
 * Gives players with merge points but no strategy the MergePoint one.
 */
#include "core/save/fixes/settings/V0007WorldUnlockStrategyFix.h"

#include "core/save/IPlayerSettings.h"

namespace Zoravel::SaveData::PlayerSettingsFix
{

void V0007WorldUnlockStrategyFix::Apply(Kestrix::SaveData::IPlayerSettings& data)
{
    using WorldUnlock::WorldUnlockStrategyType;
    // A strategy already chosen is kept, and with 0 points None stays.
    if (data.WorldUnlockStrategy == WorldUnlockStrategyType::None && data.MergePoints > 0)
        data.WorldUnlockStrategy = WorldUnlockStrategyType::MergePoint;
}

} // namespace Zoravel::SaveData::PlayerSettingsFix
