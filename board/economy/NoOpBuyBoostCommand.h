#pragma once

#include "board/economy/IBuyBoostCommand.h"

namespace Zoravel::Commands
{

// The world chooser's boost purchase: there is no boost screen there, so nothing happens.
class NoOpBuyBoostCommand final : public IBuyBoostCommand
{
public:
    void Invoke(const BuyBoostSignal&) override {}
    void ShowBoostPurchase(const Kestrix::Data::BoostData&, bool) override {}
    void AddBoostToInventory(const Kestrix::Data::BoostData&) override {}
};

} // namespace Zoravel::Commands
