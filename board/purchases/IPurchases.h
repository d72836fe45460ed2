#pragma once

#include "core/data/PurchaseData.h"
#include "platform/engine/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace Kestrix::Store
{

class ICatalogItem;

// The game's front to the platform store, as the world selector and the advert features use it
// until the shop lands: its catalogue and readiness, the outcome of each purchase, a purchase by
// product, and the settings screen's restore.
class IPurchases
{
public:
    using ProductId = Data::PurchaseData::Id;

    virtual ~IPurchases() = default;

    // The catalogue in the store's order, or none while the store is not ready.
    virtual const std::vector<const ICatalogItem*>* ProductCatalog() const = 0;
    virtual Engine::Sink<> OnCatalogReady() = 0;
    // Raised after a purchase was granted and saved.
    virtual Engine::Sink<ProductId> OnPurchaseSuccess() = 0;
    // Raised when a purchase is granted, before it is recorded.
    virtual Engine::Sink<ProductId> OnPrePurchaseSuccess() = 0;
    // The store's error code and message.
    virtual Engine::Sink<int, const std::string&> OnPurchaseFailure() = 0;
    virtual void PurchaseProduct(ProductId productId) = 0;

    // Only Apple platforms restore purchases.
    virtual bool SupportsPurchaseRestore() const = 0;
    // Answers whether the restore succeeded.
    virtual void RestorePurchases(std::function<void(bool)> callback) = 0;
};

} // namespace Kestrix::Store
