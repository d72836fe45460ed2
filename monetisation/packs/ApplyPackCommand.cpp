/*
 * Hands the player everything a pack holds: store products, currency, accessories and boosts, in
 * that order. Products are marked as purchased in the player's settings, while the rest goes to
 * the wallet, the accessory inventory and the boost command. An entry that can't be resolved is
 * logged and skipped, so one bad entry doesn't cost the player the others. The shop is rebuilt
 * after each marked product and once more at the end.
 */
#include "monetisation/packs/ApplyPackCommand.h"

#include "board/economy/IBuyBoostCommand.h"
#include "board/economy/ICurrencyGranter.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/purchases/IPurchases.h"
#include "board/purchases/IPurchasesView.h"
#include "core/data/GameData.h"
#include "core/data/PackData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "monetisation/packs/PackItems.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "progression/accessories/IAccessoryInventory.h"

namespace Zoravel::Commands
{

using Kestrix::Data::CurrencyRewardType;
using Kestrix::Data::CurrencyType;

ApplyPackCommand::ApplyPackCommand(Kestrix::Store::IPurchases& purchases, Kestrix::SaveData::ISaveManager& saveManager,
                                   Kestrix::Views::IPurchasesView& shop, Game::ICurrencyGranter& income,
                                   Game::ICurrencyTracker& wallet, Accessories::IAccessoryInventory& accessories,
                                   const Data::GameData& gameData, IBuyBoostCommand& boosts)
    : purchases_(purchases), saveManager_(saveManager), shop_(shop), income_(income), wallet_(wallet),
      accessories_(accessories), gameData_(gameData), boosts_(boosts)
{
}

void ApplyPackCommand::Invoke(const Kestrix::Data::IPackData& pack, bool allowDuplicates)
{
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    // Without allowDuplicates an owned pack gives nothing at all, currency included. The check
    // reads the pack's own catalogue id, whereas the loop below marks the products inside it.
    if (!allowDuplicates && settings.HasPurchasedItem(pack.CatalogId()))
        return;
    // Built once and used for every product of the pack.
    const Kestrix::Packs::CatalogMap catalog = Kestrix::Packs::MakeCatalogMap(purchases_.ProductCatalog());

    for (const Kestrix::Data::IMtxPackItem* item : pack.MtxItems())
    {
        std::optional<Kestrix::Data::PurchaseData::Id> product;
        try
        {
            // Reads the live settings, so products marked earlier in this loop already count when
            // a later one is resolved.
            product = Kestrix::Packs::GetItem(*item, settings, catalog);
        }
        catch (const std::out_of_range& missing)
        {
            // Paid for already: the rest of the pack is still the player's.
            Engine::Debug::LogWarning(Engine::Format("Pack {0}: {1}, skipped", pack.PackId(), missing.what()));
            continue;
        }
        // An empty result means there is nothing to mark; unlike the exception it is skipped
        // without a warning.
        if (!product)
            continue;
        // Marked before the save is requested and the shop rebuilt, so that both see the new
        // purchase.
        settings.MarkAsPurchased(*product);
        saveManager_.RequestSaveSettings();
        RebuildShop();
    }

    for (const Kestrix::Data::ICurrencyPackItem* item : pack.CurrencyItems())
    {
        // A hearts multiplier is worth that many seconds of current income: a value of 600 at 2.5
        // per second adds 1500 coins, and at zero income it adds none. Gems are paid as the plain
        // value whatever their reward type. Any other pair, such as hearts without the multiplier,
        // only logs a warning.
        if (item->Currency() == CurrencyType::Hearts && item->Reward() == CurrencyRewardType::Multiplier)
            wallet_.AddCoins(static_cast<float>(item->Value()) * income_.GetCurrencyPerSecond());
        else if (item->Currency() == CurrencyType::Gems)
            wallet_.RewardGems(item->Value(), Game::GemRewardReason::CurrencyPack);
        else
            Engine::Debug::LogWarning(
                Engine::Format("Reward type {0} {1} is not supported", item->Currency(), item->Reward()));
    }

    for (const Kestrix::Data::IAccessoryPackItem* item : pack.AccessoryItems())
    {
        // Each entry adds one piece, so a pack that lists the same accessory twice gives two.
        if (const Data::AccessoryData* accessory = gameData_.GetAccessoryData(item->AccessoryId()))
            accessories_.AddToInventory(*accessory, 1);
        else
            Engine::Debug::LogWarning(Engine::Format("Pack {0}: no accessory {1} in the game data, skipped",
                                                     pack.PackId(), item->AccessoryId()));
    }

    for (const Kestrix::Data::IBoostPackItem* item : pack.BoostItems())
    {
        // The lookup returns null for an unknown id, so the pointer is tested before it is
        // dereferenced.
        if (const Kestrix::Data::BoostData* boost = gameData_.FindBoostData(item->BoostId()))
            boosts_.AddBoostToInventory(*boost);
        else
            Engine::Debug::LogWarning(
                Engine::Format("Pack {0}: no boost {1} in the game data, skipped", pack.PackId(), item->BoostId()));
    }

    // Also covers packs in which no product was marked.
    RebuildShop();
}

void ApplyPackCommand::RebuildShop()
{
    // Clearing must come first; after the update it would remove the fresh items.
    shop_.ClearItems();
    shop_.UpdateCatalog();
}

} // namespace Zoravel::Commands
