#pragma once

#include "core/views/IAbstractQueuedView.h"

namespace Kestrix::Views
{

// The shop of real-money products, as features that find the player short of gems open it:
// limited to the gem products, then queued for display.
class IPurchasesView : public IAbstractQueuedView
{
public:
    // Empties the list of products.
    virtual void ClearItems() = 0;
    // Lists the store's catalogue afresh.
    virtual void UpdateCatalog() = 0;
    virtual void FilterGems() = 0;
};

} // namespace Kestrix::Views
