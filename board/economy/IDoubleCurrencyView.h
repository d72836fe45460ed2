#pragma once

#include "core/views/IAbstractQueuedView.h"

namespace Zoravel::Views
{

// The hearts doubler offer, as the boost screen queues it.
class IDoubleCurrencyView : public Kestrix::Views::IAbstractQueuedView
{
};

} // namespace Zoravel::Views
