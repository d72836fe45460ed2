/*
 * Runs the real tracker in a BoardWorld whose saves, analytics and lifecycle can be inspected or
 * driven directly. WithExperience prepares the records and remote values; the tests then act
 * through Xp and compare records, save counts and events. Listeners are declared after the
 * variables they write to, so they are destroyed before them. Tests that depend on time set the
 * wall clock themselves and move it by hand.
 */
#include "board/economy/ExperienceTracker.h"

#include "board/grid/BoardFixture.test.h"
#include "platform/di/SignalBus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zoravel::Game::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = Kestrix::Analytics::FakeAnalyticsProvider::Event;
using World = Kestrix::SaveData::PlayerData;

// The world scene with the real experience over records in memory.
BoardSetup WithExperience(std::function<void(World&)> world = {}, std::map<std::string, std::string> remote = {})
{
    BoardSetup setup;
    setup.remoteValues = std::move(remote);
    // The callback is captured by value because the setup outlives this call. Without a callback
    // the world record keeps its defaults.
    setup.records = [world](World& data, Kestrix::SaveData::PlayerSettings&)
    {
        if (world)
            world(data);
    };
    setup.bindLoop = BindRealExperience;
    return setup;
}

// Two adverts per period, so the limit can be reached in two calls. The switch counts as off when
// it is absent, which the case with an empty map relies on.
const std::map<std::string, std::string> AdvertPlatformsOn = {{"AdWatchForPlatform", "true"},
                                                              {"MaxAdWatchForPlatform", "2"}};

TEST(ExperienceTracker, EachLevelNeedsThePointsOfTheSinglePrecisionFormula)
{
    // Level 6 shows that the result is floored and not rounded: 193.5 - 18.75 + 35.125 = 209.875
    // has to give 209.
    const std::pair<int, int> table[] = {{1, 37},  {2, 50},  {3, 74},  {4, 108},  {5, 153},   {6, 209},
                                         {7, 276}, {8, 354}, {9, 442}, {10, 541}, {20, 2122}, {50, 13316}};
    for (const auto& [level, need] : table)
        EXPECT_EQ(ExperienceTracker::XpForNextLevel(level), need) << "level " << level;
}

TEST(ExperienceTracker, AnAwardRaisesAtMostOneLevelAndKeepsTheRestForTheNext)
{
    struct Step
    {
        int award;
        int level;
        int points;
    };
    struct Case
    {
        const char* name;
        // Points held before the first award. The level is left at its default of 1, so the first
        // need is 37.
        int points;
        std::vector<Step> steps;
        std::vector<std::pair<int, int>> reported; // points now, need of the level now
    };
    // Each level-up subtracts the need of the level being left: 200 - 37 = 163, then 163 - 50 =
    // 113, then 113 - 74 = 39. The last is short of the 108 that level 4 needs, so a further award
    // of nothing would change nothing.
    const Case cases[] = {
        {"over the need", 30, {{10, 2, 3}}, {{3, 50}}},
        {"exactly the need", 0, {{37, 2, 0}}, {{0, 50}}},
        {"short of the need", 0, {{36, 1, 36}}, {{36, 37}}},
        // 200 points raise one level only; the award after, even of nothing, raises the next.
        {"far over the need", 0, {{200, 2, 163}, {0, 3, 113}, {0, 4, 39}}, {{163, 50}, {113, 74}, {39, 108}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoardWorld w(WithExperience([&](World& data) { data.ExperiencePoints = c.points; }));
        // Counted as a difference, so requests made while the world was set up do not matter.
        const int requestsBefore = w.saveManager.saveRequests;
        std::vector<std::pair<int, int>> reported;
        Engine::ScopedConnection added =
            Xp(w).OnExperiencePointsAdded().Add([&](int now, int need) { reported.emplace_back(now, need); });
        for (const Step& step : c.steps)
        {
            Xp(w).AddExperiencePoints(step.award);
            EXPECT_EQ(Xp(w).CurrentLevel(), step.level);
            EXPECT_EQ(Xp(w).ExperiencePoints(), step.points);
        }
        // Comparing the whole list also proves that each award reports once, in order, and with
        // the need of the level reached, not of the level left.
        EXPECT_EQ(reported, c.reported);
        // Every award asks for the throttled save.
        EXPECT_EQ(w.saveManager.saveRequests - requestsBefore, static_cast<int>(c.steps.size()));
    }
}

TEST(ExperienceTracker, ALevelUpIsWrittenAndReportedBeforeAnyoneHearsOfIt)
{
    BoardWorld w(WithExperience(
        [](World& data)
        {
            data.ExperienceLevel = 4;
            data.ExperiencePoints = 100;
            data.TotalPlayTimeSeconds = 321;
        }));
    auto& settings = w.saveManager.settings;
    settings.MergePoints = 77;
    // Differs from the world's 321 seconds, so the two play times cannot be swapped in the
    // analytics unnoticed.
    settings.TotalPlayTimeSeconds = 4000;
    settings.WorldUnlockStrategy = WorldUnlock::WorldUnlockStrategyType::MergePoint;
    std::vector<std::string> journal;
    // Shared by all four listeners. The checks run inside the callback because looking after the
    // award would not show whether the state was ready when the event was raised.
    auto heard = [&](const std::string& what)
    {
        // Whoever hears of the level-up finds it stored, written and reported.
        EXPECT_EQ(w.saveManager.playerData.ExperienceLevel, 5) << what;
        EXPECT_EQ(settings.ExperienceLevel.at(WorldId::World1), 5) << what;
        // Exactly one also rules out a second forced save before the later listeners are called.
        EXPECT_EQ(w.saveManager.forcedSaves, 1) << what;
        EXPECT_FALSE(w.analytics.events.empty()) << what;
        journal.push_back(what);
    };
    Engine::ScopedConnection levelUp =
        Xp(w).OnLevelUp().Add([&](int level) { heard("level " + std::to_string(level)); });
    Engine::ScopedConnection platforms = Xp(w).OnUpdatePlatforms().Add([&] { heard("platforms"); });
    Engine::ScopedConnection points = Xp(w).OnExperiencePointsAdded().Add([&](int, int) { heard("points"); });
    // The bus is a separate channel from the tracker's own events; writing to the same journal
    // lets the test check the order across both.
    Engine::ScopedConnection signal =
        w.container.Resolve<Di::SignalBus>().Subscribe<ExperienceTracker::LevelUpSignal>(
            [&](const ExperienceTracker::LevelUpSignal& s) { heard("signal " + std::to_string(s.Level)); });
    const int requestsBefore = w.saveManager.saveRequests;

    Xp(w).AddExperiencePoints(10); // 110 of the 108 level 4 needs

    // Points come last because their event is raised after the level-up branch, for awards of
    // every size.
    EXPECT_THAT(journal, ElementsAre("level 5", "platforms", "signal 5", "points"));
    EXPECT_EQ(Xp(w).ExperiencePoints(), 2);
    // Forced saves have their own counter, so this one request is the throttled save that ends the
    // award.
    EXPECT_EQ(w.saveManager.saveRequests - requestsBefore, 1);
    // An exact match: a parameter added, dropped or renamed in SendEvent fails here, and so does
    // any further event logged by the award.
    EXPECT_THAT(w.analytics.events, ElementsAre(Event{"XpLevelUp",
                                                      {{"XpLevel", "5"},
                                                       {"World", "World1"},
                                                       {"MergePoints", "77"},
                                                       {"GameTimeSec", "4000"},
                                                       {"TarnwickTimeSec", "321"},
                                                       {"WorldUnlockStrategy", "MergePoint"}}}));
    EXPECT_THAT(w.analytics.globalParameters, ElementsAre(std::pair<std::string, std::string>{"XPLevel", "5"}));
}

TEST(ExperienceTracker, AdvertPlatformsAreOfferedOnlyWhenSwitchedOnAfterTheTutorialAndWithinThePeriodsLimit)
{
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> remote;
        int tutorialProgress;
        int advertsThisPeriod;
        bool offered;
    };
    // The failing cases each break one condition of the first. Progress 5 against 6 and adverts 1
    // against 2 sit on either side of the two boundaries.
    const Case cases[] = {
        {"on, tutorial done", AdvertPlatformsOn, 6, 0, true},
        {"switched off", {}, 6, 0, false},
        {"tutorial not done", AdvertPlatformsOn, 5, 0, false},
        {"limit reached", AdvertPlatformsOn, 6, 2, false},
        {"one left", AdvertPlatformsOn, 6, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoardWorld w(WithExperience(
            [&](World& data)
            {
                data.TutorialProgress = c.tutorialProgress;
                data.DailyAdWatchForPlatform = c.advertsThisPeriod;
            },
            c.remote));
        EXPECT_EQ(Xp(w).ExtendedLevelsAvailable(), c.offered);
    }
}

TEST(ExperienceTracker, EachAdvertPlatformOpensOneLevelBeyondTheHigherOfTheTwoLevels)
{
    // No advert limit is set here because AddFreePlatform does not consult it; the check belongs
    // to ExtendedLevelsAvailable, so all three calls below count.
    BoardWorld w(WithExperience(
        [](World& data)
        {
            data.ExperienceLevel = 5;
            data.ExperiencePoints = 150;
            data.TutorialProgress = 6;
        },
        {{"AdWatchForPlatform", "true"}}));
    // A fixed start makes the stored period time comparable exactly.
    const Engine::DateTime start(2024, 5, 1, 10, 0, 0, Engine::DateTimeKind::Local);
    w.harness->SetWallClock(start);
    std::vector<std::pair<int, int>> added;
    int platformChanges = 0;
    Engine::ScopedConnection free =
        Xp(w).OnFreePlatformAdded().Add([&](int extended, int level) { added.emplace_back(extended, level); });
    Engine::ScopedConnection platforms = Xp(w).OnUpdatePlatforms().Add([&] { ++platformChanges; });

    Xp(w).AddFreePlatform();
    // Moves the clock so that a second advert overwriting the period's start would be noticed.
    w.harness->AdvanceWallClock(Engine::TimeSpan::FromMinutes(10));
    Xp(w).AddFreePlatform();
    // The points run 150 + 10 - 153 = 7, then 7 + 485 - 209 = 283, then 283 - 276 = 7, which takes
    // the level from 5 to 8 in three awards.
    Xp(w).AddExperiencePoints(10);  // 160 of 153: level 6
    Xp(w).AddExperiencePoints(485); // level 7, with what level 8 needs left over
    Xp(w).AddExperiencePoints(0);   // level 8
    Xp(w).AddFreePlatform();

    EXPECT_EQ(Xp(w).CurrentLevel(), 8);
    // Each pair is the extended level and then the earned one. The second advert builds on the
    // extended 6, the third on the earned 8, which has overtaken the extended 7.
    EXPECT_THAT(added, ElementsAre(std::pair{6, 5}, std::pair{7, 5}, std::pair{9, 8}));
    EXPECT_EQ(Xp(w).ExtendedLevel(), 9);
    EXPECT_EQ(platformChanges, 6); // three adverts, three level-ups
    EXPECT_EQ(w.saveManager.playerData.DailyAdWatchForPlatform, 3);
    // The first advert opened the period; the later ones leave its start alone.
    EXPECT_EQ(w.saveManager.playerData.DailyAdWatchForPlatformTime, start);
    std::vector<std::string> values;
    // The level-ups log events of their own, so the list is filtered by name.
    for (const auto& event : w.analytics.events)
        if (event.name == "FreePlatform")
            values.push_back(event.parameters.at(0).first + "=" + event.parameters.at(0).second);
    EXPECT_THAT(values, ElementsAre("Value=6", "Value=7", "Value=9"));
}

TEST(ExperienceTracker, AFocusChangeEndsThePeriodOnlyOnceItsHoursHavePassed)
{
    // The interval is not among these remote values, so its default applies; the steps below place
    // it between 3.99 and 4 hours.
    BoardWorld w(WithExperience([](World& data) { data.TutorialProgress = 6; }, AdvertPlatformsOn));
    w.harness->SetWallClock(Engine::DateTime(2024, 5, 1, 10, 0, 0, Engine::DateTimeKind::Local));
    Xp(w).AddFreePlatform();
    Xp(w).AddFreePlatform();
    // Stops the test if the limit is not in force, since a later offer would then prove nothing
    // about the reset.
    ASSERT_FALSE(Xp(w).ExtendedLevelsAvailable());
    int platformChanges = 0;
    // Subscribed after the adverts, whose own platform events would otherwise be counted.
    Engine::ScopedConnection platforms = Xp(w).OnUpdatePlatforms().Add([&] { ++platformChanges; });
    const int requestsBefore = w.saveManager.saveRequests;

    w.harness->AdvanceWallClock(Engine::TimeSpan::FromHours(3.99));
    w.lifecycle.didFocus.Invoke(true);
    EXPECT_FALSE(Xp(w).ExtendedLevelsAvailable());
    EXPECT_EQ(platformChanges, 0);

    // This brings the total to 4 hours. The tracker keeps the period only while the elapsed time
    // is below the interval, so reaching it is enough.
    w.harness->AdvanceWallClock(Engine::TimeSpan::FromHours(0.01));
    w.lifecycle.didFocus.Invoke(false); // a lost focus counts too
    EXPECT_TRUE(Xp(w).ExtendedLevelsAvailable());
    EXPECT_EQ(w.saveManager.playerData.DailyAdWatchForPlatform, 0);
    EXPECT_EQ(w.saveManager.playerData.DailyAdWatchForPlatformTime, Engine::DateTime::MinValue());
    EXPECT_EQ(platformChanges, 1);
    // The reset changes the record without asking for a save.
    EXPECT_EQ(w.saveManager.saveRequests, requestsBefore); // the next save carries it

    // The reset put the start back to MinValue, so the tracker returns before it raises anything.
    w.lifecycle.didFocus.Invoke(true); // no period open: nothing more
    EXPECT_EQ(platformChanges, 1);
}

} // namespace
} // namespace Zoravel::Game::Tests
