/*
 * Checks when the calendar and card flows show their shared side tab, what the tab carries, and
 * which flow the selector runs. The flows are built over a fake world whose save data, clock and
 * remote settings each test sets before calling Setup or building the selector. Results are read
 * back from the fake tab manager and from counting views, which tell how often a screen was
 * queued.
 */
#include "progression/daily/DailyBonusRewardSelector.h"
#include "progression/daily/DailyBonusRewards.h"
#include "progression/daily/DailyFixture.test.h"

#include <gtest/gtest.h>

namespace Zoravel::Game::DailyReward::Testing
{
namespace
{

using Kestrix::Views::TabId;

// The two flows over one world, with their screens.
struct Flows : DailyWorld
{
    // The icon names can be set after the flows are built: the flows hold gameData by reference
    // and read the names only when GetIcon is first called.
    Flows()
    {
        gameData.CalendarIcon = "tab_calendar";
        gameData.GiftIcon = "tab_gift";
    }
    CountingView calendarView;
    CountingView bonusView;
    CalendarDailyBonusReward calendar{saves, tabs, remote->settings(), gameData, calendarView};
    ChanceDailyBonusReward chance{saves, tabs, remote->settings(), gameData, bonusView};
    AbstractDailyBonusReward& Of(DailyRewardType type)
    {
        // The cast gives the conditional a common base type, as the two flows are unrelated
        // classes to each other.
        return type == DailyRewardType::Calendar ? static_cast<AbstractDailyBonusReward&>(calendar) : chance;
    }
};

struct DueCase
{
    const char* name;
    DailyRewardType type;
    WorldId current;
    int experienceLevel;
    // Goes into MaxUnlockLevel, which must be at least 2 for either flow.
    int animalLevel;
    int daysCollected;
    Engine::DateTime lastCollected; // the calendar's or this world's card pick
    Engine::DateTime now;
    bool shown;
};

TEST(DailyBonusRewards, ShowTheirTabWhileUnlockedAndDue)
{
    using D = DailyWorld;
    // A default DateTime stands for a reward not collected yet; it lies far enough back for both
    // flows to count as due.
    const Engine::DateTime never;
    const DueCase cases[] = {
        {"new player in the starting world at level 1", DailyRewardType::Calendar, WorldId::World1, 1, 2, 0, never,
         D::At(1, 10, 0), false},
        {"new player in the starting world, cards", DailyRewardType::Chance, WorldId::World1, 1, 2, 0, never,
         D::At(1, 10, 0), false},
        {"level 1 in a second world", DailyRewardType::Calendar, WorldId::World2, 1, 2, 0, never, D::At(1, 10, 0), true},
        {"level 1 in a second world, cards", DailyRewardType::Chance, WorldId::World2, 1, 2, 0, never, D::At(1, 10, 0),
         true},
        {"calendar before the second animal", DailyRewardType::Calendar, WorldId::World1, 2, 1, 0, never,
         D::At(1, 10, 0), false},
        {"cards before the second animal", DailyRewardType::Chance, WorldId::World1, 2, 1, 0, never, D::At(1, 10, 0),
         false},
        {"calendar with every day collected", DailyRewardType::Calendar, WorldId::World1, 2, 2, 30, never,
         D::At(1, 10, 0), false},
        {"calendar with one day left", DailyRewardType::Calendar, WorldId::World1, 2, 2, 29, never, D::At(1, 10, 0),
         true},
        {"calendar collected at 23:59, one minute later", DailyRewardType::Calendar, WorldId::World1, 2, 2, 3,
         D::At(1, 23, 59), D::At(2, 0, 0), true},
        {"calendar collected this morning, late at night", DailyRewardType::Calendar, WorldId::World1, 2, 2, 3,
         D::At(1, 0, 1), D::At(1, 23, 59), false},
        {"cards picked exactly 8 hours ago", DailyRewardType::Chance, WorldId::World1, 2, 2, 0, D::At(1, 2, 0),
         D::At(1, 10, 0), false},
        {"cards picked 8 hours and a minute ago", DailyRewardType::Chance, WorldId::World1, 2, 2, 0, D::At(1, 2, 0),
         D::At(1, 10, 1), true},
    };
    for (const DueCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that no shown tab, icon or stamp carries over from the
        // case before.
        Flows flows;
        flows.saves.settings.SetCurrentWorld(c.current);
        flows.saves.playerData.ExperienceLevel = c.experienceLevel;
        flows.saves.playerData.MaxUnlockLevel = c.animalLevel;
        flows.saves.settings.CalendarDaysCollected = c.daysCollected;
        // Both stamps get the same time, since each flow reads just its own and only the one under
        // test is set up.
        flows.saves.settings.LastCalendarCollected = c.lastCollected;
        flows.saves.playerData.LastBonusGiftTime = c.lastCollected;
        flows.harness.SetWallClock(c.now);
        flows.Of(c.type).Setup();
        EXPECT_EQ(flows.tabs.IsShown(TabId::RewardCalendar), c.shown);
    }
}

TEST(DailyBonusRewards, ADueTabCarriesTheFlowsIconAndOpensItsScreen)
{
    Flows flows;
    flows.saves.playerData.ExperienceLevel = 2;
    flows.saves.playerData.MaxUnlockLevel = 2;
    flows.calendar.Setup();
    EXPECT_EQ(flows.tabs.images[TabId::RewardCalendar], "tab_calendar");
    flows.tabs.Click(TabId::RewardCalendar);
    // Set up again every second: still one handler per tap.
    flows.calendar.Setup();
    // The total is 2 because each tap queues once; had the second Setup kept the first handler,
    // this tap would queue twice and make it 3.
    flows.tabs.Click(TabId::RewardCalendar);
    EXPECT_EQ(flows.calendarView.queued, 2);

    // The chance flow takes over the very tab the calendar was using, so its icon and its handler
    // must replace the calendar's.
    flows.chance.Setup();
    EXPECT_EQ(flows.tabs.images[TabId::RewardCalendar], "tab_gift");
    flows.tabs.Click(TabId::RewardCalendar);
    EXPECT_EQ(flows.bonusView.queued, 1);

    // Collected: out again.
    flows.saves.settings.LastCalendarCollected = DailyWorld::At(1, 10, 0);
    // The stamp now has the clock's own date, so the calendar is not due, and its Setup hides the
    // tab even though the chance flow had shown it.
    flows.calendar.Setup();
    EXPECT_FALSE(flows.tabs.IsShown(TabId::RewardCalendar));
}

TEST(DailyBonusRewardSelector, PicksTheRemotelyNamedFlowAndTicksItEverySecond)
{
    struct Case
    {
        const char* setting;
        DailyRewardType chosen;
    };
    // The setting may be a name or a number, 1 for the calendar and 0 for the cards. A value that
    // matches neither, such as "Weekly" or 7, ends up with the cards.
    const Case cases[] = {
        {"Calendar", DailyRewardType::Calendar}, {"Chance", DailyRewardType::Chance},
        {"1", DailyRewardType::Calendar},        {"0", DailyRewardType::Chance},
        {"Weekly", DailyRewardType::Chance},     {"7", DailyRewardType::Chance},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.setting);
        Flows flows;
        // Activated before the selector is built, because the choice is already there to be read
        // right after construction.
        flows.remote->SetAndActivate({{"DailyRewardStrategy", c.setting}});
        flows.saves.playerData.ExperienceLevel = 2;
        flows.saves.playerData.MaxUnlockLevel = 2;
        DailyBonusRewardSelector selector(flows.remote->settings(), {&flows.calendar, &flows.chance}, flows.timers);
        ASSERT_NE(selector.Chosen(), nullptr);
        EXPECT_EQ(selector.Chosen()->ForType(), c.chosen);
        selector.Initialize();
        // Initialize does not set the tab up at once; the first tick comes a second later, so 1.1
        // seconds of stepping gets past it.
        EXPECT_FALSE(flows.tabs.IsShown(TabId::RewardCalendar));
        flows.harness.StepSeconds(1.1);
        EXPECT_TRUE(flows.tabs.IsShown(TabId::RewardCalendar));
        EXPECT_EQ(flows.tabs.images[TabId::RewardCalendar],
                  c.chosen == DailyRewardType::Calendar ? "tab_calendar" : "tab_gift");
    }
}

TEST(DailyBonusRewardSelector, ChoosesTheCalendarByDefault)
{
    Flows flows;
    DailyBonusRewardSelector selector(flows.remote->settings(), {&flows.calendar, &flows.chance}, flows.timers);
    // With no remote value the calendar is chosen, unlike an unknown value, which gives the cards.
    EXPECT_EQ(selector.Chosen(), &flows.calendar);
}

} // namespace
} // namespace Zoravel::Game::DailyReward::Testing
