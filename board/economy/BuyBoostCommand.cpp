/*
 * Turns a boost purchase signal into a completed sale. The constructor subscribes Invoke to the
 * signal; Invoke compares the price with the gem balance and either sends the player to the gem
 * shop or runs the sale through ShowBoostPurchase and AddBoostToInventory. The gem balance and the
 * inventory both live in the save manager's settings record, but the gems are changed only through
 * the wallet. Dispose ends the subscription.
 */
#include "board/economy/BuyBoostCommand.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/BoostViewSignals.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"

#include <string>

namespace Zoravel::Commands
{

namespace
{
constexpr int CelebrationPriority = 1;
}

// Subscribing is the last thing construction does, and the callback captures this, so the command
// must stay at its address until Dispose.
BuyBoostCommand::BuyBoostCommand(Di::SignalBus& signals, Game::ICurrencyTracker& wallet,
                                 Kestrix::SaveData::ISaveManager& saveManager,
                                 Kestrix::Views::IPurchasesView& shop,
                                 Kestrix::Analytics::IAnalyticsProvider& analytics,
                                 IShowFancyUnlockCommand& celebrations,
                                 Kestrix::Localization::ILocalizedTextProvider& texts,
                                 Kestrix::Analytics::FacebookWrapper& socialNetwork)
    : signals_(signals), wallet_(wallet), saveManager_(saveManager), shop_(shop), analytics_(analytics),
      celebrations_(celebrations), texts_(texts), socialNetwork_(socialNetwork)
{
    subscription_ = signals_.Subscribe<Signal>([this](const Signal& signal) { Invoke(signal); });
}

void BuyBoostCommand::Dispose()
{
    subscription_.Disconnect();
}

void BuyBoostCommand::Invoke(const Signal& signal)
{
    const Kestrix::Data::BoostData& data = signal.Data;
    Engine::Debug::Log("Buying boost " + data.Name);
    // A balance equal to the price is enough: with a cost of 10, 10 gems buy and 9 open the shop.
    // Returning here leaves inventory, gems and analytics untouched.
    if (saveManager_.Settings().GemBalance < data.CostInGems)
    {
        shop_.FilterGems();
        shop_.QueueForDisplay();
        return;
    }
    ShowBoostPurchase(data, true);
    AddBoostToInventory(data);
    // The wallet takes a debit as a negative reward, so a price of 5 is passed as -5. The cast
    // comes before the minus so that the negation is done in 64 bits.
    wallet_.RewardGems(-static_cast<std::int64_t>(data.CostInGems), Game::GemRewardReason::BoostPurchase);
    socialNetwork_.LogAppEvent("BuyBoost");
    analytics_.LogEvent("BuyBoost", {{"Type", data.Name}});
}

void BuyBoostCommand::AddBoostToInventory(const Kestrix::Data::BoostData& data)
{
    auto& inventory = saveManager_.Settings().BoostInventory;
    // Boosts stack by name: a second purchase only raises Qty and leaves the rest of the stored
    // entry as it was, while a first one stores the data with a quantity of 1.
    if (auto entry = inventory.find(data.Name); entry != inventory.end())
        entry->second.Qty += 1;
    else
        inventory.emplace(data.Name, Kestrix::Data::BoostInventoryItem(data, 1));
    // Fired after the map has changed, so a listener that reads the inventory finds the new
    // quantity. During a purchase the gems have not been taken yet at this point.
    signals_.Fire(Views::UpdateInventorySignal{});
}

void BuyBoostCommand::ShowBoostPurchase(const Kestrix::Data::BoostData& data, bool autoDismiss)
{
    celebrations_.Invoke(texts_.GetLocalString("NEW_BOOST"),
                         std::to_string(data.Multiplier) + "x " + data.DurationString(),
                         Kestrix::Views::IconSprite(data.Icon), CelebrationPriority, autoDismiss);
}

} // namespace Zoravel::Commands
