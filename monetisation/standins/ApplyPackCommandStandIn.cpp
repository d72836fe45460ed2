/*
 * Pays the gems of a pack's currency items into the wallet and logs what else the pack holds.
 * Nothing is returned, so a caller can't tell a full grant from a partial one.
 */
#include "monetisation/standins/ApplyPackCommandStandIn.h"

#include "board/economy/ICurrencyTracker.h"
#include "core/data/PackData.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

namespace Zoravel::Commands::StandIns
{

// The unnamed flag has no effect here: invoking twice with the same pack rewards its gems twice.
void ApplyPackCommandStandIn::Invoke(const Kestrix::Data::PackData& pack, bool)
{
    for (const Kestrix::Data::CurrencyPackItem& item : pack.currencyItems)
    {
        if (item.currency == Kestrix::Data::CurrencyType::Gems)
            wallet_.RewardGems(item.value, Game::GemRewardReason::CurrencyPack);
        else
            Engine::Debug::Log(Engine::Format("The pack {0} also holds {1} {2} {3}, not granted yet",
                                              Engine::EnumToString(pack.id), item.value, item.currency, item.reward));
    }
    // One message covers all three lists, however many of them hold something.
    if (!pack.mtxItems.empty() || !pack.accessoryItems.empty() || !pack.boostItems.empty())
        Engine::Debug::Log(Engine::Format("The pack {0} also holds products, accessories or boosts, not granted yet",
                                          Engine::EnumToString(pack.id)));
}

} // namespace Zoravel::Commands::StandIns
