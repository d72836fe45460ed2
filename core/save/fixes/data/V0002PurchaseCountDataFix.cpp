/*
 * Caps the purchase counts at 1 in place, without adding or removing entries.
 */
#include "core/save/fixes/data/V0002PurchaseCountDataFix.h"

#include "core/save/IPlayerData.h"
#include "platform/engine/Debug.h"

namespace Zoravel::SaveData::PlayerDataFix
{

void V0002PurchaseCountDataFix::Apply(Kestrix::SaveData::IPlayerData& data)
{
    Engine::Debug::Log("Applying fix for purchase count data");
    // Bound by reference so the write reaches the stored count.
    for (auto& [index, count] : data.PurchaseCounts)
        if (count > 1)
            count = 1;
}

} // namespace Zoravel::SaveData::PlayerDataFix
