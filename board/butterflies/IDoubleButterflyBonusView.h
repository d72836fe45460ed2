#pragma once

#include "core/views/IAbstractQueuedView.h"

namespace Zoravel::Views
{

// The offer to double the frenzy's hearts, as the butterfly bonus hands it the collected amount
// and queues it.
class IDoubleButterflyBonusView : public Kestrix::Views::IAbstractQueuedView
{
public:
    virtual float BonusAmount() const = 0;
    virtual void SetBonusAmount(float amount) = 0;
};

} // namespace Zoravel::Views
