#pragma once

#include "board/purchases/ICatalogItem.h"
#include "platform/services/store/IInAppStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace Kestrix::Store
{

// A catalogue entry: a snapshot of the store's product joined with its definition and the two
// flags worked out when the catalogue was read.
class CatalogItem final : public ICatalogItem
{
public:
    CatalogItem(const ::Services::StoreProduct& product, const Data::PurchaseData& definition, bool hasRequirements,
                bool hideInStore);

    // The store title without each bracketed group that holds no bracket itself ("Gems (Tarnwick)"
    // shows as "Gems "); a missing title reads "Null".
    static std::string CleanTitle(std::optional<std::string_view> title);

    const std::string& ProductId() const override { return productId_; }
    Data::PurchaseData::Id PurchaseId() const override { return definition_.PurchaseId; }
    bool HasReceipt() const override { return hasReceipt_; }
    bool AvailableForPurchase() const override { return available_; }
    const std::string& Title() const override { return title_; }
    const std::string& Description() const override { return description_; }
    const std::string& Price() const override { return price_; }
    Engine::Decimal PriceValue() const override { return priceValue_; }
    bool HasRequirements() const override { return hasRequirements_; }
    bool HideInStore() const override { return hideInStore_; }
    Data::ProductType ProductType() const override { return definition_.ProductType; }
    const std::string& Icon() const override { return definition_.Icon; }
    const std::string& ItemBannerText() const override { return definition_.ItemBannerText; }
    bool Hot() const override { return definition_.Hot; }

private:
    const Data::PurchaseData& definition_;
    std::string productId_;
    std::string title_;
    std::string description_;
    std::string price_;
    Engine::Decimal priceValue_;
    bool hasReceipt_;
    bool available_;
    bool hasRequirements_;
    bool hideInStore_;
};

} // namespace Kestrix::Store
