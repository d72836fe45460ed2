/*
 * Checks how many bundles an absence brings, when none may come, and that filling the board
 * terminates. The tests set the saved exit time relative to a fake clock, then either call
 * GenerateBundles directly or raise the lifecycle's pause event, and read the result from the
 * board's tile count and the log.
 */
#include "board/spawning/OfflineBundles.h"

#include "board/spawning/SpawningFixture.test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using C = ContainerType;
using ::testing::Contains;

// A world left `secondsAway` ago (by the game's clock), with the first-run tutorial done.
void LeftAgo(SpawningWorld& s, double secondsAway)
{
    s.w.saveManager.playerData.TutorialActive = false;
    // The offset is taken from the fake clock as it stands now, so time stepped afterwards would
    // add to the absence.
    s.w.saveManager.playerData.LastExitTime = s.w.time.now - Engine::TimeSpan::FromSeconds(secondsAway);
}

TEST(OfflineBundles, OneBundleComesPerTenSecondsAwayStartedAsManyAsTheFreeSeatsTake)
{
    struct Case
    {
        double secondsAway;
        int freeSeats;
        int bundles;
    };
    // Ten seconds give exactly 1.0 and one bundle, while 10.5 give 1.05 and a second one. With 100
    // seconds the quotient is 10, but two free seats cap it.
    const Case cases[] = {
        {9.0, 5, 1},  {0.0, 5, 0},   {10.0, 5, 1},   {10.5, 5, 2},
        {25.0, 5, 3}, {100.0, 2, 2}, {3600.0, 0, 0}, {-30.0, 5, 0}, // a clock set back
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.secondsAway);
        SpawningWorld s({.slots = 5});
        SavedSlots taken;
        // Occupies the first slots until only freeSeats of the five remain open.
        for (int i = 0; i < 5 - c.freeSeats; ++i)
            taken[i] = {1, C::None};
        s.w.Load(taken);
        LeftAgo(s, c.secondsAway);

        s.offline().GenerateBundles(*s.w.board);
        EXPECT_EQ(s.w.board->TileCount(), 5 - c.freeSeats + c.bundles);
    }
}

TEST(OfflineBundles, NothingComesDuringTheTutorial)
{
    SpawningWorld s;
    LeftAgo(s, 60.0);
    s.w.saveManager.playerData.TutorialActive = true;
    s.offline().GenerateBundles(*s.w.board);
    EXPECT_EQ(s.w.board->TileCount(), 0);
    EXPECT_THAT(s.w.harness->Messages(Engine::LogType::Log),
                Contains("Offline bundles don't fire during tutorial"));
}

TEST(OfflineBundles, EveryResumeWithTheBoardLoadedBringsTheBundlesOfTheTimeAway)
{
    SpawningWorld s;
    LeftAgo(s, 15.0);
    // The fixture binds OfflineBundles as NonLazy, so it already listens here without being
    // resolved by the test.
    s.w.lifecycle.paused.Invoke(false); // the board is not loaded yet
    EXPECT_THAT(s.w.harness->Messages(Engine::LogType::Log), Contains("Snap grid was not loaded"));
    EXPECT_EQ(s.w.board->TileCount(), 0);

    s.w.Load({});
    s.w.lifecycle.paused.Invoke(true);
    EXPECT_EQ(s.w.board->TileCount(), 0);
    s.w.lifecycle.paused.Invoke(false);
    // Fifteen seconds give 1.5, rounded up to two, which the four default slots can hold.
    EXPECT_EQ(s.w.board->TileCount(), 2);
    EXPECT_THAT(s.w.harness->Messages(Engine::LogType::Log), Contains("Resume bundles seconds: 15"));

    s.offline().Dispose();
    s.w.lifecycle.paused.Invoke(false);
    EXPECT_EQ(s.w.board->TileCount(), 2);
}

TEST(TarnwickFiller, FillsEveryFreeSeatAndStopsWhenNoSeatIsLeftEvenIfTheBoardIsNotFull)
{
    SpawningWorld s({.slots = 6});
    s.w.Load({{1, {2, C::None}}});
    s.w.container.Resolve<TarnwickFiller>().Fill();
    EXPECT_EQ(s.w.board->TileCount(), 6);
    EXPECT_TRUE(s.w.board->IsFull());

    // A saved tile on a platform the level has not opened: seven tiles on six seats, none free,
    // yet the board is not full.
    SpawningWorld odd({.slots = 7, .closedSlots = 1});
    SavedSlots everywhere;
    for (int i = 0; i < 7; ++i)
        everywhere[i] = {0, C::Egg};
    // CanSpawn stays true here, so Fill ends only because its first spawn leaves the count at
    // seven.
    odd.w.Load(everywhere);
    ASSERT_FALSE(odd.w.board->IsFull());
    odd.w.container.Resolve<TarnwickFiller>().Fill();
    EXPECT_EQ(odd.w.board->TileCount(), 7);
}

} // namespace
} // namespace Zoravel::Game::Tests
