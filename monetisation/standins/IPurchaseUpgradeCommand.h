#pragma once

#include "core/data/PurchaseData.h"

namespace Kestrix::Store
{

// Buys a real-money product with the shop's status popups and celebration.
class IPurchaseUpgradeCommand
{
public:
    virtual ~IPurchaseUpgradeCommand() = default;

    virtual void Invoke(Data::PurchaseData::Id productId) = 0;
};

} // namespace Kestrix::Store
