/*
 * Drives the detector through data changes on real boards and reads the outcome from the recorded
 * analytics events, the saved slots and the stuck mark. A table covers the boards that are
 * repaired or ignored, and two further tests cover a repair that can't happen and a second dead
 * end after a repair. Each test loads a board and saves it first, because the detector takes
 * fullness from the board and levels from the saved data.
 */
#include "board/grid/BoardFixture.test.h"
#include "board/grid/StuckDetector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = Kestrix::Analytics::FakeAnalyticsProvider::Event;

// One row of the table: the board to load, whether it counts as stuck, and what must remain saved.
struct StuckCase
{
    const char* name;
    SavedSlots board;
    bool reported;
    // The saved board after the check.
    SavedSlots after;
};

SaveData::TileData Animal(int level)
{
    return {level, ContainerType::None};
}

class StuckBoards : public ::testing::TestWithParam<StuckCase>
{
};

TEST_P(StuckBoards, AreReportedAndRepairedByTheirRule)
{
    const StuckCase& row = GetParam();
    BoardWorld world;
    world.saveManager.playerData.ExperienceLevel = 4;
    world.saveManager.playerData.MaxUnlockLevel = 6;
    world.Load(row.board);
    world.board->SaveSlots();
    auto detector = world.container.Instantiate<StuckDetector>();
    detector->Initialize();
    // Events sent while the board was set up must not count towards the expected list.
    world.analytics.events.clear();

    world.saveManager.RaiseDataChanged();
    world.harness->Step();

    // The 4 and 6 are the experience and unlock levels set above. The order matters: both reports
    // go out before the repair.
    if (row.reported)
        EXPECT_THAT(world.analytics.events,
                    ElementsAre(Event{"ProgressionStuckXpLevel", {{"value", "4"}}},
                                Event{"ProgressionStuckAnimalLevel", {{"value", "6"}}},
                                Event{"ProgressionStuckRepair", {{"value", "1"}}}));
    else
        EXPECT_THAT(world.analytics.events, IsEmpty());
    EXPECT_EQ(world.Saved(), row.after);
    // This holds for each row: a board is either never marked, or its repair clears the mark.
    EXPECT_FALSE(detector->IsStuck());
}

// An egg counts by its level alone: level 4 completes a stuck board, while level 3 pairs with the
// level 3 animal. Three tiles leave a seat free, so equal levels are not even looked for.
INSTANTIATE_TEST_SUITE_P(
    Table, StuckBoards,
    ::testing::Values(
        StuckCase{"FullAndDistinct",
                  {{0, Animal(1)}, {1, Animal(2)}, {2, Animal(3)}, {3, {4, ContainerType::Egg}}},
                  true,
                  {{2, Animal(3)}, {3, {4, ContainerType::Egg}}}},
        StuckCase{"APair",
                  {{0, Animal(1)}, {1, Animal(2)}, {2, Animal(3)}, {3, {3, ContainerType::Egg}}},
                  false,
                  {{0, Animal(1)}, {1, Animal(2)}, {2, Animal(3)}, {3, {3, ContainerType::Egg}}}},
        StuckCase{"NotFull", {{0, Animal(1)}, {1, Animal(2)}, {2, Animal(3)}}, false,
                  {{0, Animal(1)}, {1, Animal(2)}, {2, Animal(3)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StuckDetector, AStuckBoardWithSlotZeroEmptyIsReportedOnceAndLeftAlone)
{
    // Slot 0 is no seat yet, so the board is full without it.
    BoardSetup setup;
    setup.grid.Slots[0].ActivateAtLevel = 5;
    BoardWorld world(setup);
    world.Load({{1, Animal(1)}, {2, Animal(2)}, {3, Animal(3)}});
    world.board->SaveSlots();
    ASSERT_TRUE(world.board->IsFull());
    auto detector = world.container.Instantiate<StuckDetector>();
    detector->Initialize();
    world.analytics.events.clear();

    world.saveManager.RaiseDataChanged();
    // The second change finds the mark still set and must add nothing.
    world.saveManager.RaiseDataChanged();

    EXPECT_EQ(world.analytics.events.size(), 2u) << "reported once, not repaired";
    EXPECT_TRUE(detector->IsStuck());
    EXPECT_EQ(world.Saved().size(), 3u);
    EXPECT_TRUE(world.harness->Messages(Engine::LogType::Warning) == std::vector<std::string>{"stuck"});
}

TEST(StuckDetector, ARepairedBoardThatSticksAgainIsReportedAgain)
{
    BoardWorld world;
    world.Load({{0, Animal(1)}, {1, Animal(2)}, {2, Animal(3)}, {3, Animal(4)}});
    world.board->SaveSlots();
    auto detector = world.container.Instantiate<StuckDetector>();
    detector->Initialize();
    world.saveManager.RaiseDataChanged();
    world.harness->Step();
    // The repair freed slots 0 and 1; filling them with levels 5 and 6 makes all four differ
    // again.
    world.Load({{0, Animal(5)}, {1, Animal(6)}, {2, Animal(3)}, {3, Animal(4)}});
    world.board->SaveSlots();
    world.analytics.events.clear();
    world.saveManager.RaiseDataChanged();
    // Two reports and one repair, which is possible only if the first repair cleared the mark.
    EXPECT_EQ(world.analytics.events.size(), 3u);
}

} // namespace
} // namespace Zoravel::Game::Tests
