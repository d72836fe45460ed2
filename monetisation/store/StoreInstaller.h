#pragma once

namespace Di
{
class Container;
}

namespace Kestrix::Store
{

// What both scenes bind of the store: the purchases service and its start, the purchase command,
// the payout of consumables, and the shop found in the scene with its pooled rows. Each scene
// adds its own deliveries and trials.
void InstallStoreBindings(Di::Container& container);

} // namespace Kestrix::Store
