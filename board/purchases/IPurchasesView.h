#pragma once

#include "core/views/IAbstractQueuedView.h"

namespace Kestrix::Views
{

// The shop of real-money products, as features open it: limited to the gem products (or the
// upgrades), then queued for display.
class IPurchasesView : public IAbstractQueuedView
{
public:
    // Empties the list of products.
    virtual void ClearItems() = 0;
    // Lists the store's catalogue afresh.
    virtual void UpdateCatalog() = 0;
    // Gem packs and deliveries only, until the shop closes.
    virtual void FilterGems() = 0;
    // Upgrades only, until the shop closes. Fakes that only record the gem shop may leave it.
    virtual void FilterUpgrades() {}
    // Closes the shop when it is open; fakes may leave it.
    virtual void Hide() {}
};

} // namespace Kestrix::Views
