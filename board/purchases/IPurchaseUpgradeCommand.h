#pragma once

#include "core/data/PurchaseData.h"

#include <functional>

namespace Kestrix::Store
{

class ICatalogItem;

// Buys a real-money product through the platform store, with the shop's status popups and
// celebration.
class IPurchaseUpgradeCommand
{
public:
    virtual ~IPurchaseUpgradeCommand() = default;

    // Buys a shop row's product, with the celebration.
    virtual void Invoke(const ICatalogItem& item) = 0;
    // Buys the catalogue's first entry of the product, with the celebration; an error when the
    // catalogue holds none.
    virtual void Invoke(Data::PurchaseData::Id productId) = 0;
    // onSuccess runs after a successful purchase only; the celebration shows when asked.
    virtual void Invoke(const ICatalogItem& data, std::function<void()> onSuccess, bool showFancyUnlock) = 0;
};

} // namespace Kestrix::Store
