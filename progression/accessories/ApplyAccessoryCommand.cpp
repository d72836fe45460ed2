/*
 * Puts an accessory on an animal of the current world, selling the player a copy first if no free
 * one is left. Invoke picks the path: with a free copy it applies at once, otherwise it checks the
 * wallet and hands Buy to the confirmation as a callback. Buy pays, adds the copy and then applies
 * it, so both paths meet in ApplyAccessory, which writes the worn entry. Stock and worn entries
 * are both read from the save settings, and AccessoryUpdateSignal tells the views to redraw.
 */
#include "progression/accessories/ApplyAccessoryCommand.h"

#include "board/accessories/AccessoryUpdateSignal.h"
#include "board/achievements/AchievementSignals.h"
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/CurrencyTracker.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/AccessoryData.h"
#include "core/data/worlds/AnimalData.h"
#include "core/data/worlds/IAnimalSet.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Invariant.h"
#include "progression/accessories/AccessoryInventory.h"

namespace Zoravel::Accessories
{

ApplyAccessoryCommand::ApplyAccessoryCommand(Kestrix::SaveData::ISaveManager& saveManager, Game::CurrencyTracker& wallet,
                                             Di::SignalBus& signals, Kestrix::Views::IPurchasesView& gemStore,
                                             Commands::IConfirmPurchaseCommand& confirmPurchase,
                                             Commands::IShowFancyUnlockCommand& celebrations,
                                             Kestrix::Localization::ILocalizedTextProvider& texts,
                                             AccessoryInventory& inventory,
                                             Kestrix::Analytics::IAnalyticsProvider& analytics,
                                             Data::IAnimalSet& animals,
                                             Kestrix::Analytics::FacebookWrapper& socialNetwork)
    : saveManager_(saveManager), wallet_(wallet), signals_(signals), gemStore_(gemStore),
      confirmPurchase_(confirmPurchase), celebrations_(celebrations), texts_(texts), inventory_(inventory),
      analytics_(analytics), animals_(animals), socialNetwork_(socialNetwork)
{
}

// Compares copies owned with entries worn in all worlds, not just the current one. With 2 owned
// and one worn in each of two worlds, 2 < 2 is false and a further copy has to be bought.
bool ApplyAccessoryCommand::HasAvailableInventory(const Data::AccessoryData& data) const
{
    const auto& settings = saveManager_.Settings();
    const auto owned = settings.AccessoryInventory.find(data.Id);
    if (owned == settings.AccessoryInventory.end())
        return false;
    int used = 0;
    for (const auto& [key, id] : settings.AccessoriesActive)
        used += id == data.Id ? 1 : 0;
    return used < owned->second;
}

void ApplyAccessoryCommand::Invoke(const Data::AccessoryData& data, int animalIndex)
{
    if (HasAvailableInventory(data))
    {
        ApplyAccessory(data, animalIndex);
        const Game::WorldId world = saveManager_.Settings().CurrentWorld();
        // An index outside the set is logged with an empty name instead of reading past the
        // animals.
        const std::string animal =
            animalIndex >= 0 && animalIndex < animals_.Size() ? animals_.GetAnimal(animalIndex).AnimalName : std::string();
        analytics_.LogEvent("AccessoryApply", {{"AccessoryId", Engine::EnumToString(data.Id)},
                                               {"AnimalName", animal},
                                               {"World", Engine::EnumToString(world)}});
    }
    else
    {
        // The same rule as the view's button: UnlockCost for the first copy, Cost once one is
        // owned. The price is fixed here and handed to Buy, so what the player confirms is what is
        // spent.
        const Data::CostData price = inventory_.Contains(data.Id) ? data.Cost : data.UnlockCost;
        if (!wallet_.CanAfford(price))
        {
            // Only a lack of gems opens the store. Either way the method ends here, with nothing
            // changed, saved or signalled.
            if (price.Currency == Kestrix::Data::CurrencyType::Gems)
            {
                gemStore_.FilterGems();
                gemStore_.QueueForDisplay();
            }
            return;
        }
        // The confirmation keeps its own copy of the accessory, the animal and the price.
        confirmPurchase_.Invoke(std::string(), Kestrix::Views::IconSprite(data.Sprite), price,
                                [this, accessory = data, animalIndex, price] { Buy(accessory, animalIndex, price); });
    }
    // Asked before the player answers: a "no" leaves nothing to write, and a "yes" writes again.
    saveManager_.RequestSave();
    saveManager_.RequestSaveSettings();
    // On the free-copy path ApplyAccessory has already fired this signal, so listeners must cope
    // with getting it twice for one press.
    signals_.Fire(Commands::AccessoryUpdateSignal{});
}

// Runs when the confirmation calls back, possibly long after Invoke returned. The copy must be
// added before it is applied, since ApplyAccessory does not check the stock and would otherwise
// record more worn than owned.
void ApplyAccessoryCommand::Buy(const Data::AccessoryData& data, int animalIndex, const Data::CostData& price)
{
    wallet_.SpendCurrency(price, Game::GemRewardReason::AccessoryPurchase);
    const int owned = inventory_.AddToInventory(data, 1);
    ApplyAccessory(data, animalIndex);
    socialNetwork_.LogAppEvent("AccessoryPurchase");
    analytics_.LogEvent("AccessoryPurchase", {{"Id", Engine::EnumToString(data.Id)},
                                              {"Currency", Engine::EnumToString(price.Currency)},
                                              {"Amount", Engine::Invariant::ToString(price.Cost)}});
    // The count is the total after adding, so 1 means the first copy ever held: going from 0 to 1
    // celebrates, from 1 to 2 does not.
    if (owned == 1)
        celebrations_.Invoke(texts_.GetLocalString(data.IsSkin() ? "NEW_COSTUME" : "NEW_HAT"), std::string(),
                             Kestrix::Views::IconSprite(data.Sprite), CelebrationPriority, true);
    signals_.Fire(Commands::AccessoryUpdateSignal{});
}

// Holds one accessory per world and animal, so dressing an animal again overwrites its entry. The
// replaced copy needs no return to stock: free copies are counted from this map, so it is free as
// soon as its id is gone.
void ApplyAccessoryCommand::ApplyAccessory(const Data::AccessoryData& data, int animalIndex)
{
    auto& worn = saveManager_.Settings().AccessoriesActive;
    const Game::AccessoryLookup key{saveManager_.Settings().CurrentWorld(), animalIndex};
    if (auto entry = worn.find(key); entry != worn.end())
    {
        // The previous accessory comes off without a stat signal.
        entry->second = data.Id;
    }
    else
    {
        worn.emplace(key, data.Id);
        // Sent only when the slot was empty; removing the accessory in AnimalBrowserView sends the
        // matching -1.
        signals_.Fire(Kestrix::Achievement::ActiveAccessorySignal{key.WorldId, data.Id, 1});
    }
    signals_.Fire(Commands::AccessoryUpdateSignal{});
}

} // namespace Zoravel::Accessories
