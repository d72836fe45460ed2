/*
 * Joins the game data's products to the platform store and turns the store's answers into events,
 * saved purchases and catalogue entries. Init registers the products and starts the store, which
 * answers through OnInitialized with the controller that the catalogue, prices and purchases
 * depend on. PurchaseProduct only starts a purchase; its result arrives later in ProcessPurchase
 * or OnPurchaseFailed. The enum name of the product id is the key throughout: it is written at
 * registration and parsed back whenever the store hands over a product.
 */
#include "monetisation/store/Purchases.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/BuildHelper.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/ads/AdSignals.h"
#include "monetisation/packs/PackSignals.h"
#include "core/util/debug/ITestSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/runtime/Format.h"

#include <limits>

namespace Kestrix::Store
{

namespace
{
using ::Services::StoreProductType;

// A type without its own case is registered as consumable.
StoreProductType StoreTypeOf(Data::ProductType type)
{
    switch (type)
    {
    case Data::ProductType::NonConsumable:
        return StoreProductType::NonConsumable;
    case Data::ProductType::Subscription:
        return StoreProductType::Subscription;
    default:
        return StoreProductType::Consumable;
    }
}

// Answers false when no runtime is current, so a caller outside a running engine gets no restore.
bool RunsOnApplePlatform()
{
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr)
        return false;
    const Engine::RuntimePlatform platform = runtime->application().platform();
    return platform == Engine::RuntimePlatform::IPhonePlayer || platform == Engine::RuntimePlatform::OSXPlayer ||
           platform == Engine::RuntimePlatform::TvOS;
}
} // namespace

// Only stores the references; the store is first contacted in Init.
Purchases::Purchases(const Zoravel::Data::GameData& gameData, SaveData::ISaveManager& saveManager,
                     Testing::ITestSettings& testSettings, Analytics::IAnalyticsProvider& analytics,
                     Di::SignalBus& signals, ::Services::IInAppStore& store)
    : gameData_(gameData), saveManager_(saveManager), testSettings_(testSettings), analytics_(analytics),
      signals_(signals), store_(store)
{
}

// Init gives the store a reference to this object, which must be withdrawn before the object dies
// or a late answer would reach freed memory.
Purchases::~Purchases()
{
    store_.RemoveListener(*this);
}

void Purchases::Init()
{
    // A second call would register the listener and the products again.
    if (started_)
        return;
    started_ = true;

    ::Services::StoreConfiguration configuration;
    const Util::PlatformType platform = Util::BuildHelper::PlatformType();
    for (const Data::PurchaseData& data : gameData_.Purchases)
    {
        // None means that the product is sold on every platform.
        if (data.RestrictToPlatform != Util::PlatformType::None && data.RestrictToPlatform != platform)
            continue;
        // The map points into the game data's list, so that list must stay unchanged while this
        // object lives. emplace refuses an id that is already there, which is how a duplicate is
        // noticed.
        if (!purchaseDatas_.emplace(data.PurchaseId, &data).second)
        {
            Engine::Debug::LogError(Engine::Format("The game data defines the product {0} twice; the store is not started",
                                                   Engine::EnumToString(data.PurchaseId)));
            // Emptied so that lookups do not answer from a half-filled list. The started flag
            // stays set, so a later Init does not try again.
            purchaseDatas_.clear();
            return;
        }
        // One key covers both stores, each with its own product id.
        configuration.AddProduct(Engine::EnumToString(data.PurchaseId), StoreTypeOf(data.ProductType),
                                 {{"GooglePlay", data.GoogleProductId}, {"AppleAppStore", data.AppleProductId}});
    }
    store_.Initialize(*this, std::move(configuration));
    // Marks that the start was requested; the store's own answer is logged separately.
    analytics_.LogEvent("PurchaseInit_Done", {});
}

void Purchases::OnInitialized(::Services::IStoreController& controller, ::Services::IStoreExtensions& extensions)
{
    Engine::Debug::Log("StoreListener successfully initialized");
    analytics_.LogEvent("PurchaseInitialized", {});
    controller_ = &controller;
    extensions_ = &extensions;
    // The controller and the flag are set before the event, so a listener can read the catalogue
    // or buy at once.
    isCatalogReady_ = true;
    catalogReady_.Invoke();
}

// Leaves the controller and the ready flag untouched, so with no earlier success PurchaseProduct
// keeps answering with a failure and the catalogue stays null.
void Purchases::OnInitializeFailed(::Services::StoreInitFailureReason reason, const std::string&)
{
    analytics_.LogEvent("PurchaseInit_Failed", {});
    Engine::Debug::LogError(
        Engine::Format("StoreListener initialization failed: {0}", Engine::EnumToString(reason)));
}

// Returns null until the store has answered. Each read destroys the entries of the one before, so
// callers must not keep item pointers across reads; they can keep the product id instead.
const std::vector<const ICatalogItem*>* Purchases::ProductCatalog() const
{
    if (controller_ == nullptr)
        return nullptr;
    items_.clear();
    catalog_.clear();
    for (const StoreProduct& product : controller_->products())
    {
        const auto id = Engine::EnumParse<ProductId>(product.definition.key);
        const auto data = id ? purchaseDatas_.find(*id) : purchaseDatas_.end();
        // A product is skipped both when its key is no known id and when the id was not registered
        // here.
        if (data == purchaseDatas_.end())
        {
            Engine::Debug::Log("Purchase definition missing for " + product.definition.key);
            continue;
        }
        // Only logged; the product is still listed.
        if (!product.metadata.localizedDescription)
            analytics_.LogEvent("ProductWithNullMetadata", {{"message", product.definition.key}});
        const Data::PurchaseData& definition = *data->second;
        items_.push_back(std::make_unique<CatalogItem>(
            product, definition, HasAllRequirements(definition.Requirements, definition.InvalidIfAnyOther),
            definition.HideInStore));
        // The entries are held by unique_ptr, so these pointers stay good while items_ grows.
        catalog_.push_back(items_.back().get());
    }
    return &catalog_;
}

// With invalidIfAnyOther set, one earlier purchase of anything rules the product out, even if its
// requirements are met. An empty requirement list passes.
bool Purchases::HasAllRequirements(const std::vector<ProductId>& requirements, bool invalidIfAnyOther) const
{
    const SaveData::IPlayerSettings& settings = saveManager_.Settings();
    if (invalidIfAnyOther && settings.HasPurchasedAnyItem())
        return false;
    for (ProductId required : requirements)
        if (!settings.HasPurchasedItem(required))
            return false;
    return true;
}

void Purchases::PurchaseProduct(ProductId productId)
{
    const std::string key = Engine::EnumToString(productId);
    if (!isCatalogReady_ || controller_ == nullptr)
    {
        // Nothing can be bought yet; the buyer's popup must not wait for an answer that never comes.
        Engine::Debug::LogWarning("The store is not ready to sell " + key);
        // Sent before this call returns, so a buyer must connect to the event first.
        purchaseFailure_.Invoke(::Services::StoreErrorCode::PurchasingUnavailable, "The store is not available");
        return;
    }
    analytics_.LogEvent("PurchaseProduct", {});
    controller_->InitiatePurchase(key);
}

::Services::PurchaseProcessingResult Purchases::ProcessPurchase(const StoreProduct& product)
{
    if (testSettings_.IgnorePurchases())
        return ::Services::PurchaseProcessingResult::Complete;
    const std::string& key = product.definition.key;
    analytics_.LogEvent("PurchaseResult", {});
    Engine::Debug::Log("Successful purchase of " + key);
    const auto id = Engine::EnumParse<ProductId>(key);
    if (!id)
    {
        analytics_.LogEvent("Purchase_UnknownID", {});
        Engine::Debug::LogError("Unknown purchase id " + key);
        // Nothing was granted, so the purchase is left open with the store rather than confirmed.
        return ::Services::PurchaseProcessingResult::Pending;
    }
    analytics_.LogEvent("PurchaseGranted", {});
    // Listeners here run before the purchase is marked, so they can still see the settings as they
    // were.
    prePurchaseSuccess_.Invoke(product);
    saveManager_.Settings().MarkAsPurchased(*id);
    // Saved before the success listeners run and before the store is told Complete, so a crash in
    // between does not lose a purchase the store regards as delivered.
    saveManager_.ForceSave();
    purchaseSuccess_.Invoke(product);
    signals_.Fire(Packs::DynamicPackRefreshSignal{});
    signals_.Fire(Util::Ads::Mediation::AdSignals::PurchaseComplete{});
    return ::Services::PurchaseProcessingResult::Complete;
}

// Takes the code and message from the transaction history instead of the reason passed in. Without
// the extensions, listeners get Unknown and an empty message.
void Purchases::OnPurchaseFailed(const StoreProduct&, ::Services::StorePurchaseFailureReason)
{
    ::Services::StoreErrorCode code = ::Services::StoreErrorCode::Unknown;
    std::string message;
    if (extensions_ != nullptr)
    {
        const ::Services::ITransactionHistoryExtensions& history = extensions_->transactionHistory();
        code = history.LastStoreSpecificPurchaseErrorCode();
        if (auto description = history.LastPurchaseFailureDescription())
            message = description->message;
    }
    analytics_.LogEvent("PurchaseFailed", {{"reason", Engine::EnumToString(code)}, {"message", message}});
    purchaseFailure_.Invoke(code, message);
}

// Null for an id that is unknown or restricted to another platform.
const Data::PurchaseData* Purchases::GetPurchaseData(ProductId productId) const
{
    const auto found = purchaseDatas_.find(productId);
    return found != purchaseDatas_.end() ? found->second : nullptr;
}

PriceRange Purchases::GetPriceRangeOfCatalogue() const
{
    if (!isCatalogReady_ || controller_ == nullptr)
        return {};
    // Starts from the opposite extremes so that the first price replaces both: 4.99 gives 4.99 to
    // 4.99, and a following 0.99 gives 0.99 to 4.99. The lowest float is written as minus max
    // because numeric_limits min is the smallest positive value.
    PriceRange range{std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const StoreProduct& product : controller_->products())
    {
        const float price = product.metadata.localizedPrice.ToFloat();
        range.min = std::min(range.min, price);
        range.max = std::max(range.max, price);
    }
    return range;
}

// Counts the products that have a receipt and adds up their current localised prices.
PurchaseHistorySummary Purchases::GetPurchaseHistorySummary() const
{
    if (!isCatalogReady_ || controller_ == nullptr)
        return {};
    PurchaseHistorySummary summary;
    for (const StoreProduct& product : controller_->products())
        if (product.hasReceipt)
        {
            ++summary.count;
            // If the sum yields no value, the total stays as it was, though the product is still
            // counted.
            summary.localizedValue =
                summary.localizedValue.Plus(product.metadata.localizedPrice).value_or(summary.localizedValue);
        }
    return summary;
}

// Needs both an Apple platform and the store's Apple extension. Otherwise the callback, if there
// is one, gets false before this returns; on the supported path it is handed to the store.
void Purchases::RestorePurchases(std::function<void(bool)> callback)
{
    ::Services::IAppleExtensions* apple = extensions_ != nullptr ? extensions_->apple() : nullptr;
    if (!RunsOnApplePlatform() || apple == nullptr)
    {
        Engine::Debug::LogWarning("Restoring purchases not supported on this platform");
        if (callback)
            callback(false);
        return;
    }
    Engine::Debug::Log("Restoring purchases...");
    analytics_.LogEvent("PurchaseRestore", {});
    apple->RestoreTransactions(std::move(callback));
}

} // namespace Kestrix::Store
