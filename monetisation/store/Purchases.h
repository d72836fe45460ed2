#pragma once

#include "board/purchases/IPurchases.h"
#include "core/util/initialization/IInitializableService.h"
#include "monetisation/store/CatalogItem.h"
#include "platform/di/Deps.h"
#include "platform/services/store/IInAppStore.h"

#include <map>
#include <memory>
#include <vector>

namespace Zoravel::Data
{
struct GameData;
}

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Testing
{
class ITestSettings;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Store
{

// The game's front to the platform store. Init registers every product of the game data that
// exists on this platform; once the store has answered, the catalogue is built on each read. A
// granted purchase is announced, recorded in the player settings and saved at once, and only then
// reported as a success; a store that is not ready sells nothing and says so as a failure. Each
// scene has its own, which starts the store anew and leaves it when the scene ends.
class Purchases final : public IPurchases,
                        public Util::Initialization::IInitializableService,
                        private ::Services::IStoreListener
{
public:
    using Interfaces = Di::Implements<IPurchases, Util::Initialization::IInitializableService>;
    using Inject = Di::Deps<const Zoravel::Data::GameData&, SaveData::ISaveManager&, Testing::ITestSettings&,
                            Analytics::IAnalyticsProvider&, Di::SignalBus&, ::Services::IInAppStore&>;
    Purchases(const Zoravel::Data::GameData& gameData, SaveData::ISaveManager& saveManager,
              Testing::ITestSettings& testSettings, Analytics::IAnalyticsProvider& analytics, Di::SignalBus& signals,
              ::Services::IInAppStore& store);
    ~Purchases() override;
    Purchases(const Purchases&) = delete;
    Purchases& operator=(const Purchases&) = delete;

    void Init() override;
    bool IsCatalogReady() const { return isCatalogReady_; }

    const std::vector<const ICatalogItem*>* ProductCatalog() const override;
    Engine::Sink<> OnCatalogReady() override { return catalogReady_; }
    Engine::Sink<const StoreProduct&> OnPurchaseSuccess() override { return purchaseSuccess_; }
    Engine::Sink<const StoreProduct&> OnPrePurchaseSuccess() override { return prePurchaseSuccess_; }
    Engine::Sink<::Services::StoreErrorCode, const std::string&> OnPurchaseFailure() override
    {
        return purchaseFailure_;
    }
    void PurchaseProduct(ProductId productId) override;
    const Data::PurchaseData* GetPurchaseData(ProductId productId) const override;
    PriceRange GetPriceRangeOfCatalogue() const override;
    PurchaseHistorySummary GetPurchaseHistorySummary() const override;
    bool SupportsPurchaseRestore() const override { return false; }
    void RestorePurchases(std::function<void(bool)> callback) override;

private:
    void OnInitialized(::Services::IStoreController& controller, ::Services::IStoreExtensions& extensions) override;
    void OnInitializeFailed(::Services::StoreInitFailureReason reason, const std::string& message) override;
    ::Services::PurchaseProcessingResult ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, ::Services::StorePurchaseFailureReason reason) override;

    bool HasAllRequirements(const std::vector<ProductId>& requirements, bool invalidIfAnyOther) const;

    const Zoravel::Data::GameData& gameData_;
    SaveData::ISaveManager& saveManager_;
    Testing::ITestSettings& testSettings_;
    Analytics::IAnalyticsProvider& analytics_;
    Di::SignalBus& signals_;
    ::Services::IInAppStore& store_;

    std::map<ProductId, const Data::PurchaseData*> purchaseDatas_;
    ::Services::IStoreController* controller_ = nullptr;
    ::Services::IStoreExtensions* extensions_ = nullptr;
    bool started_ = false;
    bool isCatalogReady_ = false;
    // The last catalogue read, kept so the entries outlive the call.
    mutable std::vector<std::unique_ptr<CatalogItem>> items_;
    mutable std::vector<const ICatalogItem*> catalog_;

    Engine::Event<> catalogReady_;
    Engine::Event<const StoreProduct&> purchaseSuccess_;
    Engine::Event<const StoreProduct&> prePurchaseSuccess_;
    Engine::Event<::Services::StoreErrorCode, const std::string&> purchaseFailure_;
};

} // namespace Kestrix::Store
