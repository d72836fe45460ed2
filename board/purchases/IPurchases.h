#pragma once

#include "core/data/PurchaseData.h"
#include "platform/engine/Event.h"
#include "platform/runtime/Decimal.h"
#include "platform/services/store/IInAppStore.h"

#include <functional>
#include <string>
#include <vector>

namespace Kestrix::Store
{

class ICatalogItem;

// The lowest and highest localised price of the store's products.
struct PriceRange
{
    float min = 0.0f;
    float max = 0.0f;
};

// How many of the store's products hold a receipt and what their localised prices add up to.
struct PurchaseHistorySummary
{
    int count = 0;
    Engine::Decimal localizedValue;
};

// The game's front to the platform store: the catalogue and its readiness, the outcome of each
// purchase, a purchase by product, and the settings screen's restore.
class IPurchases
{
public:
    using ProductId = Data::PurchaseData::Id;
    using StoreProduct = ::Services::StoreProduct;

    virtual ~IPurchases() = default;

    // The catalogue in the store's order, built afresh on every read, so its flags follow the
    // player's purchases; none while the store is not ready. Valid until the next read.
    virtual const std::vector<const ICatalogItem*>* ProductCatalog() const = 0;
    // Raised once, when the store has started.
    virtual Engine::Sink<> OnCatalogReady() = 0;
    // Raised after a purchase was granted and saved, with the store's product.
    virtual Engine::Sink<const StoreProduct&> OnPurchaseSuccess() = 0;
    // Raised when a purchase is granted, before it is recorded.
    virtual Engine::Sink<const StoreProduct&> OnPrePurchaseSuccess() = 0;
    // The store's error code and message.
    virtual Engine::Sink<::Services::StoreErrorCode, const std::string&> OnPurchaseFailure() = 0;
    virtual void PurchaseProduct(ProductId productId) = 0;
    // The product's definition, or none when it is not registered on this platform.
    virtual const Data::PurchaseData* GetPurchaseData(ProductId productId) const = 0;
    virtual PriceRange GetPriceRangeOfCatalogue() const = 0;
    virtual PurchaseHistorySummary GetPurchaseHistorySummary() const = 0;

    // Only Apple platforms restore purchases.
    virtual bool SupportsPurchaseRestore() const = 0;
    // Answers whether the restore succeeded.
    virtual void RestorePurchases(std::function<void(bool)> callback) = 0;
};

} // namespace Kestrix::Store
