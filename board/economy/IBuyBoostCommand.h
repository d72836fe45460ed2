#pragma once

namespace Kestrix::Data
{
struct BoostData;
}

namespace Zoravel::Commands
{

// Adds bought or won boosts to the inventory and celebrates a bought one.
class IBuyBoostCommand
{
public:
    virtual ~IBuyBoostCommand() = default;

    // One more of the boost in the inventory, then the inventory's redraw signal.
    virtual void AddBoostToInventory(const Kestrix::Data::BoostData& boost) = 0;
    // The "NEW_BOOST" celebration of the boost.
    virtual void ShowBoostPurchase(const Kestrix::Data::BoostData& boost, bool autoDismiss) = 0;
};

} // namespace Zoravel::Commands
