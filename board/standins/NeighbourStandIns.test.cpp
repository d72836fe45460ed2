#include "board/standins/NeighbourStandIns.h"

#include "board/celebrations/ShowFancyUnlockCommand.h"
#include "board/economy/BoostViewSignals.h"
#include "core/data/BoostData.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/SignalProbe.h"
#include "platform/di/SignalBus.h"

#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

TEST(NeighbourStandIns, ACelebrationRecordsItsRequestAndHidesAFrameAfterItShows)
{
    StandIns::FancyUnlockPoolStandIn pool;
    Commands::ShowFancyUnlockCommand show(pool);
    show.Invoke("Title", "Description", "Gem", 3, true);
    ASSERT_EQ(pool.shown().size(), 1u);
    const auto& request = pool.shown()[0];
    EXPECT_EQ(request.type, "BuyItem");
    EXPECT_EQ(request.title, "Title");
    EXPECT_EQ(request.description, "Description");
    EXPECT_EQ(request.icon, "Gem");
    EXPECT_EQ(request.priority, 3);
    EXPECT_TRUE(request.autoDismiss);

    Views::IFancyUnlockCelebration& celebration = pool.Spawn();
    int hidden = 0;
    Engine::ScopedConnection hide = celebration.HideAction().Add([&] { ++hidden; });
    pool.Tick();
    EXPECT_EQ(hidden, 0) << "not queued: never shown";
    celebration.QueueForDisplay();
    pool.Tick();
    EXPECT_EQ(hidden, 0) << "shown for a frame";
    pool.Tick();
    EXPECT_EQ(hidden, 1);
    pool.Tick();
    EXPECT_EQ(hidden, 1);
}

TEST(NeighbourStandIns, BoostsLandInTheInventoryAndSharesFinish)
{
    Kestrix::Testing::RecordingSaveManager saves;
    Di::SignalBus bus;
    bus.Declare<Views::UpdateInventorySignal>();
    Kestrix::Testing::SignalProbe probe(bus);
    probe.Record<Views::UpdateInventorySignal>("UpdateInventory");
    StandIns::BuyBoostCommandStandIn buy(saves, bus);
    Kestrix::Data::BoostData boost;
    boost.Name = "10x01h";
    buy.AddBoostToInventory(boost);
    buy.AddBoostToInventory(boost);
    EXPECT_EQ(saves.settings.BoostInventory.at("10x01h").Id, "10x01h");
    EXPECT_EQ(saves.settings.BoostInventory.at("10x01h").Qty, 2);
    EXPECT_EQ(probe.fired, (std::vector<std::string>{"UpdateInventory", "UpdateInventory"}));
    EXPECT_EQ(saves.settingsSaveRequests, 2);

    Data::AnimalSet animals;
    animals.Animals.resize(2);
    animals.Animals[1].AnimalName = "Bunny";
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    StandIns::ShareAnimalCommandStandIn share(animals, analytics);
    int finished = 0;
    Engine::ScopedConnection done = share.FinishedCallback().Add([&] { ++finished; });
    share.Invoke(1);
    EXPECT_EQ(finished, 1);
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "ShareAnimal");
}

} // namespace
} // namespace Zoravel::Game::Tests
