#pragma once

#include "core/views/IAbstractQueuedView.h"

namespace Kestrix::Views
{

// The shop of real-money products, as features that find the player short of gems open it:
// limited to the gem products, then queued for display.
class IPurchasesView : public IAbstractQueuedView
{
public:
    virtual void FilterGems() = 0;
};

} // namespace Kestrix::Views
