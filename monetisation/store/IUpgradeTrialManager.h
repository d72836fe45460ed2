#pragma once

#include "core/data/PurchaseData.h"

namespace Kestrix::Store
{
class ICatalogItem;
}

namespace Zoravel::Game
{

// Free trials of the permanent upgrades, paid for with a rewarded advert.
class IUpgradeTrialManager
{
public:
    using ProductId = Kestrix::Data::PurchaseData::Id;

    virtual ~IUpgradeTrialManager() = default;
    virtual int DurationInMinutes() const = 0;
    virtual bool IsTrialAvailable(ProductId productId) const = 0;
    virtual bool IsTrialActive(ProductId productId) const = 0;
    virtual void TrialProduct(const Kestrix::Store::ICatalogItem& catalogItem) = 0;
    virtual bool AnyTrialAvailable() const = 0;
};

// The world chooser's: no trial is ever available or active there.
class NoOpUpgradeTrialManager final : public IUpgradeTrialManager
{
public:
    int DurationInMinutes() const override { return 0; }
    bool IsTrialAvailable(ProductId) const override { return false; }
    bool IsTrialActive(ProductId) const override { return false; }
    void TrialProduct(const Kestrix::Store::ICatalogItem&) override {}
    bool AnyTrialAvailable() const override { return false; }
};

} // namespace Zoravel::Game
