/*
 * Turns a pack into what its screen shows: a list of content cells, the catalogue product that
 * sells it and the way it is sold. UpdatePackView takes one snapshot of the catalogue and uses it
 * both to build the cells and to choose the product, so the two agree. Building the cells also
 * settles the offerValid_ flag, which a controller can read through OfferValid once the screen is
 * filled. Product lookups for display log a product missing from the catalogue and carry on, while
 * ArePurchasesValid lets that exception reach its caller.
 */
#include "monetisation/packs/BasePackController.h"

#include "board/economy/ICurrencyGranter.h"
#include "board/purchases/ICatalogItem.h"
#include "board/purchases/IPurchases.h"
#include "core/data/GameData.h"
#include "core/data/PackData.h"
#include "core/save/IPlayerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <stdexcept>

namespace Kestrix::Packs
{

namespace
{

using Data::CurrencyRewardType;
using Data::CurrencyType;
using ProductId = Data::PurchaseData::Id;

// At display a product the catalogue lacks shows as no product.
std::optional<ProductId> ProductOf(const Data::IMtxPackItem& item, const SaveData::IPlayerSettings& settings,
                                   const CatalogMap& catalog)
{
    try
    {
        return GetItem(item, settings, catalog);
    }
    catch (const std::out_of_range& missing)
    {
        Engine::Debug::LogWarning(missing.what());
        return std::nullopt;
    }
}

// Null stands for a product without a catalogue entry, so callers can test for it instead of
// catching an exception.
const Store::ICatalogItem* EntryOf(const CatalogMap& catalog, ProductId id)
{
    const auto entry = catalog.find(id);
    return entry != catalog.end() ? entry->second : nullptr;
}

} // namespace

void BasePackController::UpdatePackView(IPackView& packView, std::string_view titleToken,
                                        const SaveData::IPlayerSettings& playerSettings,
                                        std::shared_ptr<const Data::IPackData> packData, Engine::DateTime offerEndDate)
{
    if (!packData)
        throw std::invalid_argument("Pack data cannot be null");
    // Leaving here while the catalogue is not ready keeps both the screen and offerValid_ as the
    // previous fill left them.
    const std::vector<const Store::ICatalogItem*>* products = base_.purchases.ProductCatalog();
    if (products == nullptr)
        return;
    // This must come before MakeCells, which only ever clears the flag; otherwise one failed pack
    // would mark every later one invalid.
    offerValid_ = true;
    const CatalogMap catalog = MakeCatalogMap(products);
    std::vector<PackCell> cells = MakeCells(*packData, playerSettings, catalog);

    const ProductId catalogId = packData->CatalogId();
    const Store::ICatalogItem* product = nullptr;
    PackSale sale = PackSale::ForGems;
    // A bought pack product with product items sells its first product item instead; bought
    // without product items it is offered for gems.
    if (catalogId != ProductId::None)
    {
        // An empty sold with soldForMoney still true means the pack should cost money but its
        // product is unknown. That ends as NotForSale, whereas soldForMoney false keeps ForGems.
        std::optional<ProductId> sold;
        bool soldForMoney = true;
        if (!playerSettings.HasPurchasedItem(catalogId))
            sold = catalogId;
        else if (const std::vector<const Data::IMtxPackItem*> items = packData->MtxItems(); !items.empty())
            sold = ProductOf(*items.front(), playerSettings, catalog);
        else
            soldForMoney = false;
        if (soldForMoney)
        {
            product = sold ? EntryOf(catalog, *sold) : nullptr;
            sale = PackSale::ForMoney;
            if (product == nullptr)
            {
                // Selling it for its gem price instead would undersell a money pack.
                Engine::Debug::LogError("Cannot update pack with null catalog item");
                sale = PackSale::NotForSale;
            }
        }
    }
    // The pack is handed over last because the code above still reads it. The screen is filled
    // even when offerValid_ has become false.
    packView.UpdatePackContents(base_.texts.GetLocalString(titleToken), std::move(cells), product, sale,
                                std::move(packData), offerEndDate);
}

bool BasePackController::ArePurchasesValid(const Data::IPackData& packData,
                                           const SaveData::IPlayerSettings& playerSettings, const CatalogMap& catalog)
{
    // Optional items are skipped before GetItem runs, so a product missing from the catalogue
    // throws only for a must-satisfy item.
    for (const Data::IMtxPackItem* item : packData.MtxItems())
        if (item->MustSatisfy() && !GetItem(*item, playerSettings, catalog))
            return false;
    return true;
}

std::vector<PackCell> BasePackController::MakeCells(const Data::IPackData& pack,
                                                    const SaveData::IPlayerSettings& settings, const CatalogMap& catalog)
{
    std::vector<PackCell> cells;
    for (const Data::IMtxPackItem* item : pack.MtxItems())
    {
        const std::optional<ProductId> product = ProductOf(*item, settings, catalog);
        if (!product && item->MustSatisfy())
        {
            // The remaining product items get no cells, but currencies, accessories and boosts are
            // still added below.
            offerValid_ = false;
            break;
        }
        // An optional item with no product left simply gets no cell, and the offer stays valid.
        if (const Store::ICatalogItem* entry = product ? EntryOf(catalog, *product) : nullptr)
            cells.push_back({entry->Title(), entry->Icon()});
    }

    for (const Data::ICurrencyPackItem* item : pack.CurrencyItems())
    {
        if (item->Currency() == CurrencyType::Gems && item->Reward() == CurrencyRewardType::Fixed)
            cells.push_back({Engine::Format("{0} Gems", item->Value()), base_.gameData.GemsIcon});
        else if (item->Currency() == CurrencyType::Hearts && item->Reward() == CurrencyRewardType::Multiplier)
        {
            std::string magnitude;
            // Hearts are shown as an amount at the current income: a value of 60 at 50 per second
            // gives 3000 before formatting. ToKmb runs in its own statement so that magnitude is
            // ready when the title is joined.
            const std::string amount = base_.formatter.ToKmb(
                static_cast<double>(item->Value()) * base_.income.GetCurrencyPerSecond(), magnitude, true, true);
            const auto heart = base_.gameData.CurrencyIcons.find(CurrencyType::Hearts);
            cells.push_back({amount + " " + magnitude + " " + base_.texts.GetLocalString(item->DescriptionToken()),
                             heart != base_.gameData.CurrencyIcons.end() ? heart->second : std::string()});
        }
        else
            Engine::Debug::LogWarning(Engine::Format("Reward type {0} is not supported", item->Reward()));
    }

    for (const Data::IAccessoryPackItem* item : pack.AccessoryItems())
        if (const Zoravel::Data::AccessoryData* accessory = base_.gameData.GetAccessoryData(item->AccessoryId()))
            cells.push_back({accessory->Name, accessory->Sprite});

    // One cell per boost, in the order of first appearance, with its count.
    std::vector<std::pair<const Data::BoostData*, int>> boosts;
    for (const Data::IBoostPackItem* item : pack.BoostItems())
    {
        const Data::BoostData* boost = base_.gameData.FindBoostData(item->BoostId());
        if (boost == nullptr)
            continue;
        // Boosts match by the address of their game data entry. Items A, B, A become A with count
        // 2, then B with count 1.
        auto known = std::find_if(boosts.begin(), boosts.end(), [&](const auto& entry) { return entry.first == boost; });
        if (known == boosts.end())
            boosts.emplace_back(boost, 1);
        else
            ++known->second;
    }
    for (const auto& [boost, count] : boosts)
        cells.push_back({Engine::Format("{0} ({1})", base_.texts.GetLocalString(boost->DisplayName), count), boost->Icon});
    return cells;
}

} // namespace Kestrix::Packs
