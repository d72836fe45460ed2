#pragma once

#include "core/views/IAbstractQueuedView.h"

namespace Zoravel::Views
{

// The boost screen, as the HUD opens it: queued for display.
class IBoostView : public Kestrix::Views::IAbstractQueuedView
{
};

} // namespace Zoravel::Views
