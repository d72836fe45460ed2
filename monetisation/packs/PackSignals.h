#pragma once

namespace Kestrix::Packs
{

// Fired by the purchases service after every granted purchase: the special offers look again at
// once (DynamicPackController::RefreshSignal).
struct DynamicPackRefreshSignal
{
};

} // namespace Kestrix::Packs
