#include "board/standins/NeighbourStandIns.h"

#include "board/economy/BoostViewSignals.h"
#include "core/data/BoostData.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/SignalProbe.h"
#include "platform/di/SignalBus.h"

#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

TEST(NeighbourStandIns, BoostsLandInTheInventory)
{
    Kestrix::Testing::RecordingSaveManager saves;
    Di::SignalBus bus;
    // Declared before the probe subscribes and the command fires it.
    bus.Declare<Views::UpdateInventorySignal>();
    Kestrix::Testing::SignalProbe probe(bus);
    probe.Record<Views::UpdateInventorySignal>("UpdateInventory");
    StandIns::BuyBoostCommandStandIn buy(saves, bus);
    Kestrix::Data::BoostData boost;
    boost.Name = "10x01h";
    buy.AddBoostToInventory(boost);
    buy.AddBoostToInventory(boost);
    EXPECT_EQ(saves.settings.BoostInventory.at("10x01h").Id, "10x01h");
    // The second purchase adds to the existing entry instead of replacing it, so the quantity is
    // 2.
    EXPECT_EQ(saves.settings.BoostInventory.at("10x01h").Qty, 2);
    EXPECT_EQ(probe.fired, (std::vector<std::string>{"UpdateInventory", "UpdateInventory"}));
    // Each purchase asks for its own save; the two are not gathered into one.
    EXPECT_EQ(saves.settingsSaveRequests, 2);
}

} // namespace
} // namespace Zoravel::Game::Tests
