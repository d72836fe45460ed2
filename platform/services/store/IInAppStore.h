#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Enum.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Services
{

enum class StoreProductType
{
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};
KX_ENUM(StoreProductType, "", Consumable, NonConsumable, Subscription)

enum class StoreInitFailureReason
{
    PurchasingUnavailable,
    NoProductsAvailable,
    AppNotKnown,
};
KX_ENUM(StoreInitFailureReason, "", PurchasingUnavailable, NoProductsAvailable, AppNotKnown)

enum class StorePurchaseFailureReason
{
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    PaymentDeclined,
    Unknown,
};
KX_ENUM(StorePurchaseFailureReason, "", PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
        UserCancelled, PaymentDeclined, Unknown)

// The store's own error code of a failed purchase, as the transaction history tells it.
enum class StoreErrorCode
{
    Unknown = 0,
    PaymentCancelled = 1,
    PaymentDeclined = 2,
    ProductUnavailable = 3,
    PurchasingUnavailable = 4,
    ExistingPurchasePending = 5,
};
KX_ENUM(StoreErrorCode, "", Unknown, PaymentCancelled, PaymentDeclined, ProductUnavailable, PurchasingUnavailable,
        ExistingPurchasePending)

// One product as the game registers it: its key, its kind and its id in each store
// ("GooglePlay", "AppleAppStore").
struct StoreProductDefinition
{
    std::string key;
    StoreProductType type = StoreProductType::Consumable;
    std::map<std::string, std::string, std::less<>> storeIds;
};

struct StoreConfiguration
{
    std::vector<StoreProductDefinition> products;

    void AddProduct(std::string key, StoreProductType type, std::map<std::string, std::string, std::less<>> storeIds)
    {
        products.push_back({std::move(key), type, std::move(storeIds)});
    }
};

// The storefront's texts and price of a product; a product the store does not know has none.
struct StoreProductMetadata
{
    std::string localizedTitle;
    std::optional<std::string> localizedDescription;
    std::string localizedPriceString; // with the currency sign: "$4.99", "4,99 €"
    Engine::Decimal localizedPrice;
    std::string isoCurrencyCode;
};

struct StoreProduct
{
    StoreProductDefinition definition;
    StoreProductMetadata metadata;
    bool hasReceipt = false;
    bool availableToPurchase = false;
    std::string transactionId;
};

enum class PurchaseProcessingResult
{
    Complete, // the store finishes the transaction
    Pending,  // the store keeps it open and hands it over again at the next start
};

struct PurchaseFailureDescription
{
    std::string productKey;
    StorePurchaseFailureReason reason = StorePurchaseFailureReason::Unknown;
    std::string message;
};

class IStoreController
{
public:
    virtual ~IStoreController() = default;
    // Every product of the store, in its own order.
    virtual const std::vector<StoreProduct>& products() const = 0;
    virtual void InitiatePurchase(const std::string& productKey) = 0;
    // Finishes a transaction the game left pending.
    virtual void ConfirmPendingPurchase(const std::string& productKey) = 0;
};

class ITransactionHistoryExtensions
{
public:
    virtual ~ITransactionHistoryExtensions() = default;
    virtual StoreErrorCode LastStoreSpecificPurchaseErrorCode() const = 0;
    virtual std::optional<PurchaseFailureDescription> LastPurchaseFailureDescription() const = 0;
};

class IAppleExtensions
{
public:
    virtual ~IAppleExtensions() = default;
    // Every transaction with a receipt comes again to the listener; then the callback hears
    // whether the restore succeeded.
    virtual void RestoreTransactions(std::function<void(bool)> callback) = 0;
};

class IStoreExtensions
{
public:
    virtual ~IStoreExtensions() = default;
    virtual ITransactionHistoryExtensions& transactionHistory() = 0;
    // None off Apple platforms.
    virtual IAppleExtensions* apple() = 0;
};

// Who hears the store. Every call comes on the main thread.
class IStoreListener
{
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IStoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(StoreInitFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailureReason reason) = 0;
};

// The platform's in-app purchase service. One listener at a time: a new initialisation replaces
// the last, and a listener that goes first removes itself so nothing calls into it afterwards.
class IInAppStore
{
public:
    virtual ~IInAppStore() = default;
    virtual void Initialize(IStoreListener& listener, StoreConfiguration configuration) = 0;
    virtual void RemoveListener(IStoreListener& listener) = 0;
};

} // namespace Services
