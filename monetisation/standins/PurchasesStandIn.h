#pragma once

#include "monetisation/store/IPurchases.h"
#include "platform/di/Deps.h"

namespace Kestrix::StandIns
{

// Stands in for the store front until it lands: as on Android, nothing is restored.
class PurchasesStandIn final : public Store::IPurchases
{
public:
    using Interfaces = Di::Implements<Store::IPurchases>;
    using Inject = Di::Deps<>;

    bool SupportsPurchaseRestore() const override { return false; }
    void RestorePurchases(std::function<void(bool)> callback) override;
};

} // namespace Kestrix::StandIns
