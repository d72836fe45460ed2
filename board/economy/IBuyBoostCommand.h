#pragma once

namespace Kestrix::Data
{
struct BoostData;
}

namespace Zoravel::Commands
{

struct BuyBoostSignal;

// Buys boosts for gems, adds bought or won boosts to the inventory and celebrates a bought one.
class IBuyBoostCommand
{
public:
    virtual ~IBuyBoostCommand() = default;

    // Buys the boost when the gems suffice; otherwise opens the gem shop.
    virtual void Invoke(const BuyBoostSignal& signal) = 0;
    // The "NEW_BOOST" celebration of the boost.
    virtual void ShowBoostPurchase(const Kestrix::Data::BoostData& boost, bool autoDismiss) = 0;
    // One more of the boost in the inventory, then the inventory's redraw signal.
    virtual void AddBoostToInventory(const Kestrix::Data::BoostData& boost) = 0;
};

} // namespace Zoravel::Commands
