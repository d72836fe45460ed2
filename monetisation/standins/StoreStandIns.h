/*
 * Lets code that depends on the store and on the purchase command run with neither in place.
 * Queries get fixed answers and requests to buy end in a log line. The four events can be
 * subscribed to, but nothing here raises them, so listeners stay silent. Restoring is the one
 * request that reports back through its callback.
 */
#pragma once

#include "board/purchases/ICatalogItem.h"
#include "board/purchases/IPurchaseUpgradeCommand.h"
#include "board/purchases/IPurchases.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <string>
#include <vector>

// The least store until the shop lands: it never becomes ready, has no catalogue, sells nothing
// and, as on Android, restores nothing.
namespace Kestrix::StandIns
{

class PurchasesStandIn final : public Store::IPurchases
{
public:
    // Null means there is no catalogue at all, which is not the same as an empty one, so callers
    // must test the pointer before they walk the list.
    const std::vector<const Store::ICatalogItem*>* ProductCatalog() const override { return nullptr; }
    Engine::Sink<> OnCatalogReady() override { return catalogReady_; }
    Engine::Sink<ProductId> OnPurchaseSuccess() override { return purchaseSuccess_; }
    Engine::Sink<ProductId> OnPrePurchaseSuccess() override { return prePurchaseSuccess_; }
    Engine::Sink<int, const std::string&> OnPurchaseFailure() override { return purchaseFailure_; }
    // No failure event follows, so a caller waiting for an answer through the events gets none. An
    // id without an enum name is logged as "?".
    void PurchaseProduct(ProductId productId) override
    {
        Engine::Debug::Log(Engine::Format("The store is not ready to sell {0}",
                                          std::string(Engine::EnumName(productId).value_or("?"))));
    }
    bool SupportsPurchaseRestore() const override { return false; }
    void RestorePurchases(std::function<void(bool)> callback) override
    {
        Engine::Debug::LogWarning("Restoring purchases not supported on this platform");
        if (callback)
            callback(false);
    }

private:
    Engine::Event<> catalogReady_;
    Engine::Event<ProductId> purchaseSuccess_;
    Engine::Event<ProductId> prePurchaseSuccess_;
    Engine::Event<int, const std::string&> purchaseFailure_;
};

class PurchaseUpgradeCommandStandIn final : public Store::IPurchaseUpgradeCommand
{
public:
    void Invoke(Data::PurchaseData::Id productId) override
    {
        Engine::Debug::Log(Engine::Format("The shop is not available to buy {0}",
                                          std::string(Engine::EnumName(productId).value_or("?"))));
    }
    // The callback is left unnamed and is dropped without being run, so a caller must not rely on
    // it to continue.
    void Invoke(const Store::ICatalogItem& data, std::function<void()>, bool) override
    {
        Engine::Debug::Log("The store is not ready: " + data.ProductId() + " is not bought");
    }
};

} // namespace Kestrix::StandIns
