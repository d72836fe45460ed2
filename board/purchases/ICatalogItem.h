#pragma once

#include "core/data/ProductType.h"
#include "core/data/PurchaseData.h"

#include <string>

namespace Kestrix::Store
{

// One product of the platform store's catalogue.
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
    virtual double PriceValue() const = 0;
    virtual bool HasRequirements() const = 0;
    virtual bool HideInStore() const = 0;
    virtual Data::ProductType ProductType() const = 0;
};

} // namespace Kestrix::Store
