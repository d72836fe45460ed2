#pragma once

#include "board/purchases/IPurchases.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <string>

namespace Kestrix::SaveData
{
class ISaveManager;
class IPlayerSettings;
} // namespace Kestrix::SaveData

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
class AdjustProvider;
class FacebookWrapper;
} // namespace Kestrix::Analytics

namespace Kestrix::Util::Ads
{

// Classes the player by real-money spend against the price of the catalogue's most expensive
// product, and grades early spenders. The class and the grade live in the settings record,
// changed in memory; they reach the file with its next save.
class PurchaseTracker final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Analytics::IAnalyticsProvider&, Store::IPurchases&, SaveData::ISaveManager&,
                            Analytics::FacebookWrapper&, Analytics::AdjustProvider&>;
    PurchaseTracker(Analytics::IAnalyticsProvider& analytics, Store::IPurchases& purchases,
                    SaveData::ISaveManager& saveManager, Analytics::FacebookWrapper& social,
                    Analytics::AdjustProvider& attribution);

    void Initialize() override;

    void PurchaseComplete(const Store::IPurchases::StoreProduct& product);
    void CatalogueReady();
    void CheckPurchaseHistory();
    void UpdateMTXStatus();
    // By spend, after a purchase.
    void UpdateUserQualityStat();
    // The spend class of the settings record: "MTXIgnorer" and so on.
    std::string GetUserTypeForAdWatches() const;

    float CatalogueMinPrice() const { return catalogueMinPrice_; }
    float CatalogueMaxPrice() const { return catalogueMaxPrice_; }

private:
    Analytics::IAnalyticsProvider& analytics_;
    Store::IPurchases& purchases_;
    SaveData::IPlayerSettings& settings_;
    Analytics::FacebookWrapper& social_;
    Analytics::AdjustProvider& attribution_;
    float catalogueMinPrice_ = 0.0f;
    float catalogueMaxPrice_ = 0.0f;
    Engine::ScopedConnection purchaseSuccess_;
    Engine::ScopedConnection catalogReady_;
};

} // namespace Kestrix::Util::Ads
