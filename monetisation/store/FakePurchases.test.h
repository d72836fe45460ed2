#pragma once

#include "board/purchases/ICatalogItem.h"
#include "board/purchases/IPurchases.h"

#include <functional>
#include <string>
#include <vector>

namespace Kestrix::Store::Tests
{

// A store front whose catalogue and answers the test sets: it is not ready until told, records
// what it is asked to buy and restores as on Android.
class FakePurchases final : public IPurchases
{
public:
    const std::vector<const ICatalogItem*>* ProductCatalog() const override { return ready ? &catalogue : nullptr; }
    Engine::Sink<> OnCatalogReady() override { return catalogReady; }
    Engine::Sink<const StoreProduct&> OnPurchaseSuccess() override { return success; }
    Engine::Sink<const StoreProduct&> OnPrePurchaseSuccess() override { return preSuccess; }
    Engine::Sink<::Services::StoreErrorCode, const std::string&> OnPurchaseFailure() override { return failure; }
    void PurchaseProduct(ProductId productId) override { bought.push_back(productId); }
    const Data::PurchaseData* GetPurchaseData(ProductId productId) const override
    {
        for (const Data::PurchaseData* data : definitions)
            if (data->PurchaseId == productId)
                return data;
        return nullptr;
    }
    PriceRange GetPriceRangeOfCatalogue() const override { return priceRange; }
    PurchaseHistorySummary GetPurchaseHistorySummary() const override { return history; }
    bool SupportsPurchaseRestore() const override { return false; }
    void RestorePurchases(std::function<void(bool)> callback) override
    {
        if (callback)
            callback(false);
    }

    // Raises the success of a product with that key, as the store grants it.
    void Grant(ProductId id)
    {
        StoreProduct product;
        product.definition.key = Engine::EnumToString(id);
        preSuccess.Invoke(product);
        success.Invoke(product);
    }

    bool ready = false;
    std::vector<const ICatalogItem*> catalogue;
    std::vector<const Data::PurchaseData*> definitions;
    std::vector<ProductId> bought;
    PriceRange priceRange;
    PurchaseHistorySummary history;
    Engine::Event<> catalogReady;
    Engine::Event<const StoreProduct&> success;
    Engine::Event<const StoreProduct&> preSuccess;
    Engine::Event<::Services::StoreErrorCode, const std::string&> failure;
};

} // namespace Kestrix::Store::Tests
