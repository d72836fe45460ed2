#pragma once

#include "core/data/ProductType.h"
#include "core/data/PurchaseData.h"
#include "platform/runtime/Decimal.h"

#include <string>

namespace Kestrix::Store
{

// One product of the store's catalogue: the store's localised texts and price joined with the
// product's definition, and whether the player may buy it now.
class ICatalogItem
{
public:
    virtual ~ICatalogItem() = default;

    virtual const std::string& ProductId() const = 0;
    virtual Data::PurchaseData::Id PurchaseId() const = 0;
    virtual bool HasReceipt() const = 0;
    virtual bool AvailableForPurchase() const = 0;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Description() const = 0;
    // The localised price text of the store ("$1.99", "1,99 €").
    virtual const std::string& Price() const = 0;
    virtual Engine::Decimal PriceValue() const = 0;
    virtual bool HasRequirements() const = 0;
    virtual bool HideInStore() const = 0;
    virtual Data::ProductType ProductType() const = 0;
    // A sprite id.
    virtual const std::string& Icon() const = 0;
    virtual const std::string& ItemBannerText() const = 0;
    virtual bool Hot() const = 0;
};

} // namespace Kestrix::Store
