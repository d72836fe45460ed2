#pragma once

#include "core/data/PurchaseData.h"

#include <optional>
#include <unordered_map>

namespace Kestrix::SaveData
{
class IPlayerSettings;
}

namespace Kestrix::Store
{
class ICatalogItem;
}

namespace Kestrix::Data
{
class IMtxPackItem;
}

namespace Kestrix::Packs
{

// The current catalogue by product.
using CatalogMap = std::unordered_map<Data::PurchaseData::Id, const Store::ICatalogItem*>;

// The catalogue as a map; an empty map while the store is not ready.
CatalogMap MakeCatalogMap(const std::vector<const Store::ICatalogItem*>* catalog);

// The first of the item's products, in list order, that the player has not bought and whose
// catalogue entry has its requirements met; none when there is no such product. A product not
// bought that the catalogue lacks is a fault of the pack: std::out_of_range naming it.
std::optional<Data::PurchaseData::Id> GetItem(const Data::IMtxPackItem& item, const SaveData::IPlayerSettings& data,
                                              const CatalogMap& catalog);

} // namespace Kestrix::Packs
