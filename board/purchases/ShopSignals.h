#pragma once

namespace Kestrix::Views
{

// What the purchase and trial commands ask of the shop. They go by signal because the shop
// itself holds both commands.
// Closes the shop: a purchase or a trial advert starts.
struct CloseShopSignal
{
};
// Lists the catalogue afresh: a purchase has been granted and paid out.
struct RefreshShopSignal
{
};
// Opens the shop on the upgrades (the trial tab).
struct ShowUpgradeShopSignal
{
};

} // namespace Kestrix::Views
