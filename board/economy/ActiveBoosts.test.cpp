#include "board/economy/ActiveBoosts.h"

#include "board/economy/BoostFixture.test.h"
#include "core/save/ActiveBoostItem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ActiveBoostsTest : BoostWorld, ::testing::Test
{
    ActiveBoosts boosts{saves, gameData, signals, clock};
    std::vector<std::string> warnings() const { return harness.Messages(Engine::LogType::Warning); }
};

// The parts add up: boosts of different multipliers side by side, one multiplier's boosts
// counted once, 2 for the doubler or the upgrade (never both), and 1 with nothing running.
TEST_F(ActiveBoostsTest, TotalMultiplierAddsTheParts)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> running;
        bool doubler;
        bool doubleHearts;
        int total;
    };
    const Case cases[] = {
        {"nothing", {}, false, false, 1},
        {"the upgrade", {}, false, true, 2},
        {"the doubler", {}, true, false, 2},
        {"the upgrade and a running doubler", {}, true, true, 2},
        {"2x and 3x with the doubler", {"5m2x", "1h3x"}, true, false, 7},
        {"2x and 3x", {"5m2x", "1h3x"}, false, false, 5},
        {"two 2x", {"5m2x", "1h2x"}, false, false, 2},
        {"a 3x with the upgrade", {"1h3x"}, false, true, 5},
        {"only a name the game data lacks", {"gone"}, false, false, 1},
        {"a 2x beside a name the game data lacks", {"gone", "5m2x"}, false, false, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        saves.settings = {};
        saves.playerData.CurrencyMultiplierEndTime = c.doubler ? At(10, 30) : Engine::DateTime::MinValue();
        if (c.doubleHearts)
            OwnDoubleHearts();
        for (const std::string& name : c.running)
            Running(name, At(9, 58));
        EXPECT_EQ(boosts.TotalMultiplier(), c.total);
        EXPECT_EQ(boosts.AdMultiplierActive(), c.doubler && !c.doubleHearts);
        EXPECT_EQ(boosts.PermanentDoubleHeartsActive(), c.doubleHearts);
    }
    // The unknown name is warned of once, however often it is counted.
    EXPECT_THAT(warnings(), ElementsAre("No boost found with id: gone; it counts nothing"));
}

// One multiplier's boosts chain into one group, earliest first; others open their own, in the
// order they were opened. The saved list is left sorted.
TEST_F(ActiveBoostsTest, GroupsChainOneMultiplierAndKeepTheOpeningOrder)
{
    Running("1h3x", At(9, 50));
    Running("5m2x", At(9, 59));
    Running("5m2x", At(9, 58));
    Running("1h2x", At(9, 55));

    const std::vector<StackedBoost> groups = boosts.StackedMultipliers();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].Multiplier, 3);
    EXPECT_EQ(groups[0].StartTime, At(9, 50));
    EXPECT_EQ(groups[0].EndTime, At(10, 50));
    EXPECT_EQ(groups[0].Icon, "boost_3x");
    EXPECT_EQ(groups[1].Multiplier, 2);
    EXPECT_EQ(groups[1].StartTime, At(9, 55));
    EXPECT_EQ(groups[1].EndTime, At(11, 5)) << "60 + 5 + 5 minutes from 9:55";
    EXPECT_FALSE(groups[1].IsPermanent);

    std::vector<Engine::DateTime> order;
    for (const auto& item : saves.settings.ActiveBoosts)
        order.push_back(item.ActivationTime);
    EXPECT_THAT(order, ElementsAre(At(9, 50), At(9, 55), At(9, 58), At(9, 59)));

    EXPECT_EQ(boosts.TimeRemaining(), Engine::TimeSpan::FromMinutes(65)) << "to the last group's end";
    EXPECT_EQ(ActiveBoosts::ActivationTime(saves.settings.ActiveBoosts[0], saves.settings.ActiveBoosts[1]),
              -1);
    EXPECT_EQ(ActiveBoosts::ActivationTime(saves.settings.ActiveBoosts[1], saves.settings.ActiveBoosts[0]),
              1);
}

TEST_F(ActiveBoostsTest, TimeRemainingWithoutGroupsIsTheUpgradesOrTheDoublers)
{
    saves.playerData.CurrencyMultiplierEndTime = At(10, 20);
    EXPECT_EQ(boosts.TimeRemaining(), Engine::TimeSpan::FromMinutes(20));
    saves.playerData.CurrencyMultiplierEndTime = At(9, 50);
    EXPECT_EQ(boosts.TimeRemaining(), Engine::TimeSpan::FromMinutes(-10)) << "negative once passed";
    OwnDoubleHearts();
    EXPECT_EQ(boosts.TimeRemaining(), Engine::TimeSpan::MaxValue());
}

// Two "5m2x" used a minute apart by the device's clock: the group first ends ten minutes after
// the first; at five minutes the first goes and the group ends at six, when the second goes.
TEST_F(ActiveBoostsTest, ChainedBoostsRunOutOneByOneByTheDeviceClock)
{
    Running("5m2x", At(10, 0));
    Running("5m2x", At(10, 1));
    ASSERT_EQ(boosts.StackedMultipliers().at(0).EndTime, At(10, 10));

    boosts.Tick(); // the first tick of a scene checks at once
    EXPECT_EQ(saves.settings.ActiveBoosts.size(), 2u);
    EXPECT_THAT(probe.fired, IsEmpty()) << "nothing ran out, nothing to redraw";
    EXPECT_EQ(saves.Count(Kestrix::Testing::SaveCall::RequestSaveSettings), 0);

    SetClock(At(10, 5));
    clock.gameTime = 0.5f;
    boosts.Tick();
    EXPECT_EQ(saves.settings.ActiveBoosts.size(), 2u) << "less than a second of game time since the check";
    clock.gameTime = 1.5f;
    boosts.Tick();
    ASSERT_EQ(saves.settings.ActiveBoosts.size(), 1u);
    EXPECT_EQ(saves.settings.ActiveBoosts[0].ActivationTime, At(10, 1));
    EXPECT_EQ(boosts.StackedMultipliers().at(0).EndTime, At(10, 6));
    EXPECT_THAT(probe.fired, ElementsAre("UpdateActiveBoosts"));
    EXPECT_EQ(saves.Count(Kestrix::Testing::SaveCall::RequestSaveSettings), 1);
    EXPECT_EQ(saves.Count(Kestrix::Testing::SaveCall::RequestSave), 1);

    SetClock(At(10, 6));
    clock.gameTime = 3.0f;
    boosts.Tick();
    EXPECT_THAT(saves.settings.ActiveBoosts, IsEmpty());
    EXPECT_EQ(boosts.TotalMultiplier(), 1);
}

// The game was closed from 10:00 to 11:00: a new scene's first check removes what ran out in
// between and clears the passed doubler, but keeps a name the game data does not know.
TEST_F(ActiveBoostsTest, TheFirstCheckAfterAClosedGameRemovesWhatRanOutMeanwhile)
{
    Running("5m2x", At(10, 0));
    Running("gone", At(10, 0));
    Running("1h3x", At(10, 30));
    saves.playerData.CurrencyMultiplierEndTime = At(10, 20);
    SetClock(At(11, 0));

    ActiveBoosts nextScene{saves, gameData, signals, clock};
    nextScene.Tick();
    ASSERT_EQ(saves.settings.ActiveBoosts.size(), 2u);
    EXPECT_EQ(saves.settings.ActiveBoosts[0].Name, "gone");
    EXPECT_EQ(saves.settings.ActiveBoosts[1].Name, "1h3x");
    EXPECT_EQ(saves.playerData.CurrencyMultiplierEndTime, Engine::DateTime::MinValue());
    EXPECT_THAT(probe.fired, ElementsAre("UpdateActiveBoosts"));
    EXPECT_EQ(nextScene.TotalMultiplier(), 3);
    EXPECT_EQ(harness.Messages(Engine::LogType::Log).back(), "Expired boosts");
}

TEST_F(ActiveBoostsTest, TheDoublerExpiresOnlyOnceItHasPassed)
{
    saves.playerData.CurrencyMultiplierEndTime = Engine::DateTime::MinValue();
    EXPECT_FALSE(boosts.IsAdBoostExpired()) << "cleared is not expired";
    saves.playerData.CurrencyMultiplierEndTime = At(10, 1);
    EXPECT_FALSE(boosts.IsAdBoostExpired());
    boosts.ExpireFree();
    EXPECT_EQ(saves.playerData.CurrencyMultiplierEndTime, At(10, 0));
    SetClock(At(10, 0, 1));
    EXPECT_TRUE(boosts.IsAdBoostExpired());
    boosts.CheckExpiry();
    EXPECT_EQ(saves.playerData.CurrencyMultiplierEndTime, Engine::DateTime::MinValue());
}

// Activation appends the boost by the device's clock, takes one from the inventory (dropping an
// emptied entry) and tells the achievements.
TEST_F(ActiveBoostsTest, ActivationTakesOneFromTheInventory)
{
    Owned("5m2x", 2);
    boosts.Activate(Boost("5m2x"));
    EXPECT_EQ(saves.settings.BoostInventory.at("5m2x").Qty, 1);
    boosts.Activate(Boost("5m2x"));
    EXPECT_FALSE(saves.settings.BoostInventory.contains("5m2x"));
    ASSERT_EQ(saves.settings.ActiveBoosts.size(), 2u);
    EXPECT_EQ(saves.settings.ActiveBoosts[0], (Kestrix::SaveData::ActiveBoostItem{"5m2x", At(10, 0)}));
    EXPECT_THAT(usedBoosts, ElementsAre("5m2x", "5m2x"));
    EXPECT_EQ(saves.Count(Kestrix::Testing::SaveCall::RequestSave), 2);
    EXPECT_EQ(saves.Count(Kestrix::Testing::SaveCall::RequestSaveSettings), 2);
}

TEST(BoostData, DurationStringShowsOnlyTheLargestUnit)
{
    struct Case
    {
        int days, hours, minutes, seconds;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, 0, 0, "1d"},  {2, 5, 30, 0, "2d"}, {0, 2, 0, 0, "2h"},        {0, 1, 30, 0, "1h"},
        {0, 0, 90, 0, "1h"}, {0, 0, 5, 0, "5m"},  {0, 0, 0, 30, "00:00:00"}, {0, 0, 0, 0, "00:00:00"},
    };
    for (const Case& c : cases)
    {
        Kestrix::Data::BoostData boost;
        boost.DurationDays = c.days;
        boost.DurationHours = c.hours;
        boost.DurationMinutes = c.minutes;
        boost.DurationSeconds = c.seconds;
        EXPECT_EQ(boost.DurationString(), c.text) << c.days << "d " << c.hours << "h " << c.minutes << "m";
    }
}

} // namespace
} // namespace Zoravel::Game::Tests
