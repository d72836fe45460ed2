/*
 * Purchase lookups go through find, so a missing key reads as 0 or false and adds no entry, while
 * the first increment of an index stores 1.
 */
#include "core/save/PlayerData.h"

namespace Kestrix::SaveData
{

int IPlayerData::GetPurchaseCount(int index) const
{
    const auto found = PurchaseCounts.find(index);
    return found != PurchaseCounts.end() ? found->second : 0;
}

void IPlayerData::IncrementPurchaseCount(int index)
{
    ++PurchaseCounts[index];
}

PlayerData::PlayerData()
{
    LastSaveTime = Engine::DateTime::Now();
}

bool PlayerData::HasPurchasedItem(Data::PurchaseData::Id id) const
{
    const auto found = PurchaseStatus.find(id);
    return found != PurchaseStatus.end() && found->second;
}

} // namespace Kestrix::SaveData
