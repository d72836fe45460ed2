#pragma once

namespace Zoravel::Views
{

// Fired whenever the running boosts change: the boost screen rebuilds its running list and the
// top bar its multiplier, time and icons. The boost screen takes it as
// BoostView::UpdateActiveBoostsSignal; it lives here, below the screen, because the top bar and
// the boost rules use it first.
struct UpdateActiveBoostsSignal
{
};

// Fired whenever the boost inventory changes: the boost screen redraws its inventory. The boost
// screen takes it as BoostView::UpdateInventorySignal.
struct UpdateInventorySignal
{
};

} // namespace Zoravel::Views
