/*
 * Finds the product that a pack's product item stands for. The catalogue is first indexed by
 * product, then the item's list is walked against the player's purchases and that index.
 */
#include "monetisation/packs/PackItems.h"

#include "board/purchases/ICatalogItem.h"
#include "core/data/IPackData.h"
#include "core/save/IPlayerSettings.h"
#include "platform/runtime/Enum.h"

#include <stdexcept>

namespace Kestrix::Packs
{

CatalogMap MakeCatalogMap(const std::vector<const Store::ICatalogItem*>* catalog)
{
    CatalogMap map;
    if (catalog == nullptr)
        return map;
    // emplace keeps the first entry when two share a product.
    for (const Store::ICatalogItem* item : *catalog)
        map.emplace(item->PurchaseId(), item);
    return map;
}

std::optional<Data::PurchaseData::Id> GetItem(const Data::IMtxPackItem& item, const SaveData::IPlayerSettings& data,
                                              const CatalogMap& catalog)
{
    for (const Data::PurchaseData::Id id : item.PossibleItems())
    {
        // Tested before the lookup, so a bought product may be gone from the catalogue without an
        // error.
        if (data.HasPurchasedItem(id))
            continue;
        const auto entry = catalog.find(id);
        if (entry == catalog.end())
            throw std::out_of_range("The catalogue has no product " + Engine::EnumToString(id));
        if (entry->second->HasRequirements())
            return id;
    }
    return std::nullopt;
}

} // namespace Kestrix::Packs
