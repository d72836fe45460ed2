/*
 * Fires unlock, price and criteria signals on a real bus and checks what the two commands do with
 * them. The rule, popup, save manager and analytics are recording fakes, and the rule and popup
 * offer hooks that run in the middle of an unlock. Through these hooks the tests check the order
 * of the steps as well as the final state. The fixture starts with World1 unlocked and the
 * tutorial just finished.
 */
#include "progression/worldunlock/WorldUnlockCommand.h"

#include "core/save/NotificationsData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"
#include "progression/worldunlock/WorldUnlockCriteriaChangedCommand.h"
#include "progression/worldunlock/WorldUnlockFixture.test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Commands
{
namespace
{

using Game::WorldId;
using Reason = WorldUnlockSignal::UnlockReason;
using WorldUnlock::WorldUnlockStrategyType;

class Command : public WorldUnlock::Testing::WorldUnlockBase, public ::testing::Test
{
protected:
    Command()
    {
        // Index 2 is EventSpring in the set below.
        worlds.Worlds[2].IsEvent = true;
        saves.settings.UnlockedWorlds = {WorldId::World1};
        saves.settings.WorldUnlockStrategy = WorldUnlockStrategyType::MergePoint;
        saves.settings.TotalPlayTimeSeconds = 3600;
        saves.settings.MergePoints = 42;
        saves.playerData.TotalPlayTimeSeconds = 600;
        // 6 is the lowest progress that allows the popup.
        saves.playerData.TutorialProgress = 6;
        holder.Initialize();
        command.Initialize();
        criteria.Initialize();
        // The selector's own event serves as the redraw counter, so the fake needs no counter of
        // its own.
        refreshed_ = selector->OnRefresh().Add([this](Views::IWorldSelectorView&) { ++refreshes; });
        // Drops what the rule recorded while the holder was starting, so the log holds just the
        // calls a test causes.
        log.clear();
    }

    // Members are built in the order they are declared: the rule keeps a reference to the log, the
    // holder a pointer to the rule, and the command references to nearly all of them. Keep each
    // one above its users.
    std::vector<std::string> log;
    WorldUnlock::Testing::RecordingRule rule{WorldUnlockStrategyType::MergePoint, "Rule", log};
    WorldUnlock::ActiveWorldUnlockStrategy holder{settings(), {&rule}, signals, saves};
    Data::WorldSet worlds = WorldUnlock::Testing::MakeWorldSet(
        {{WorldId::World1}, {WorldId::World2}, {WorldId::EventSpring}, {WorldId::World3}});
    WorldUnlock::Testing::RecordingNewBiomePopup popup;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Data::NotificationsData notifications{saves};
    WorldUnlockCommand command{signals, saves, *selector, popup, analytics, notifications, holder, worlds};
    WorldUnlockCriteriaChangedCommand criteria{signals, *selector};
    int refreshes = 0;

private:
    Engine::ScopedConnection refreshed_;
};

TEST_F(Command, AnUnlockResetsTheWorldLetsTheRuleCompleteWritesReportsCelebratesAndRedraws)
{
    // Leftover values from an earlier time, so the reset to 1, 0 and 0 is visible.
    saves.settings.ExperienceLevel[WorldId::World2] = 9;
    saves.settings.MaxUnlockLevel[WorldId::World2] = 9;
    saves.settings.CoinBalance[WorldId::World2] = 99.0f;
    rule.onCompleteUnlock = [this](const WorldUnlockSignal& signal)
    {
        // The world is recorded with fresh values before the rule's bookkeeping, and nothing is
        // written or reported yet.
        EXPECT_EQ(signal.MergePointTarget, 30);
        EXPECT_THAT(saves.settings.UnlockedWorlds, ::testing::ElementsAre(WorldId::World1, WorldId::World2));
        EXPECT_EQ(saves.settings.ExperienceLevel.at(WorldId::World2), 1);
        EXPECT_EQ(saves.settings.MaxUnlockLevel.at(WorldId::World2), 0);
        EXPECT_EQ(saves.settings.CoinBalance.at(WorldId::World2), 0.0f);
        EXPECT_EQ(saves.forcedSaves, 0);
        EXPECT_TRUE(analytics.events.empty());
    };
    // The second checkpoint: by the time of the popup, the save and the report are done but the
    // redraw is not.
    popup.onShow = [this]
    {
        EXPECT_EQ(saves.forcedSaves, 1);
        EXPECT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(refreshes, 0) << "the selector redraws last";
    };

    signals.Fire(WorldUnlockSignal{WorldId::World2, Reason::MergePoints, 30, true});

    // Shows that the hook above really ran; its checks would otherwise pass by never being
    // reached.
    EXPECT_EQ(log, std::vector<std::string>{"Rule.CompleteUnlock"});
    EXPECT_EQ(saves.forcedSaves, 1);
    // The values come from the fixture's settings. MergePoints is the total of 42, although the
    // signal carries a target of 30.
    EXPECT_EQ(analytics.events, (std::vector<Kestrix::Analytics::FakeAnalyticsProvider::Event>{
                                    {"WorldUnlocked",
                                     {{"GameTimeSec", "3600"},
                                      {"TarnwickTimeSec", "600"},
                                      {"MergePoints", "42"},
                                      {"WorldId", "World2"},
                                      {"Reason", "MergePoints"},
                                      {"WorldUnlockStrategy", "MergePoint"}}}}));
    EXPECT_EQ(popup.shown, std::vector<WorldId>{WorldId::World2});
    EXPECT_EQ(refreshes, 1);
}

TEST_F(Command, TheCelebrationWaitsForTheTutorialAndSkipsTheStartingWorldAndEventWorlds)
{
    struct Case
    {
        const char* what;
        WorldUnlockSignal signal;
        int tutorialProgress;
        bool celebrated;
    };
    // Each row without a popup fails one condition alone: the starting world by its false flag,
    // the tutorial row by progress 5, the event world by IsEvent. World4 is not in the set and is
    // celebrated like a normal world.
    const Case cases[] = {
        {"a merge-point unlock", {WorldId::World2, Reason::MergePoints, 0, true}, 6, true},
        {"a purchase", {WorldId::World3, Reason::Purchase, 42, true}, 6, true},
        {"the starting world", {WorldId::World2, Reason::StartingWorld, 0, false}, 6, false},
        {"during the tutorial", {WorldId::World2, Reason::MergePoints, 0, true}, 5, false},
        {"an event world", {WorldId::EventSpring, Reason::ExperienceLevel, 0, true}, 6, false},
        {"a world the set lacks", {WorldId::World4, Reason::MergePoints, 0, true}, 6, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Three rows unlock World2, so without this reset the later ones would be refused as
        // repeats.
        saves.settings.UnlockedWorlds = {WorldId::World1};
        saves.playerData.TutorialProgress = c.tutorialProgress;
        popup.shown.clear();
        analytics.events.clear();
        refreshes = 0;
        signals.Fire(c.signal);
        EXPECT_EQ(popup.shown.size(), c.celebrated ? 1u : 0u);
        ASSERT_EQ(analytics.events.size(), 1u) << "every unlock is reported";
        // Index 4 is Reason, the fifth parameter the command sends.
        EXPECT_EQ(analytics.events[0].parameters[4].second, Engine::EnumToString(c.signal.Reason));
        EXPECT_EQ(refreshes, 1);
    }
}

TEST_F(Command, ARepeatedUnlockIsOnlyLogged)
{
    // A level other than 1 reveals a reset that happened despite the refusal.
    saves.settings.ExperienceLevel[WorldId::World1] = 7;
    signals.Fire(WorldUnlockSignal{WorldId::World1, Reason::StartingWorld, 0, false});
    EXPECT_EQ(Errors(), std::vector<std::string>{"World1 already unlocked"});
    EXPECT_EQ(saves.settings.UnlockedWorlds, std::vector<WorldId>{WorldId::World1});
    EXPECT_EQ(saves.settings.ExperienceLevel.at(WorldId::World1), 7);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(saves.forcedSaves, 0);
    EXPECT_TRUE(analytics.events.empty());
    EXPECT_TRUE(popup.shown.empty());
    EXPECT_EQ(refreshes, 0);
}

TEST_F(Command, APriceChangeLightsTheRedDotAndACriteriaChangeRedraws)
{
    signals.Fire(WorldGemCostChangedSignal{});
    // The second signal shows that the count doesn't add up to 2.
    signals.Fire(WorldGemCostChangedSignal{});
    EXPECT_EQ(notifications.GetStatus(Kestrix::Data::NotificationType::NewWorldGemCost).Count, 1);
    // A price change alone doesn't redraw the selector; that is left to the criteria signal below.
    EXPECT_EQ(refreshes, 0);
    signals.Fire(WorldUnlockCriteriaChangedSignal{});
    EXPECT_EQ(refreshes, 1);
}

TEST_F(Command, DisposedCommandsHearNothing)
{
    command.Dispose();
    criteria.Dispose();
    // World2 is still locked and would be accepted by a listening command, so the unchanged list
    // proves that the subscription is gone.
    signals.Fire(WorldUnlockSignal{WorldId::World2, Reason::MergePoints, 0, true});
    signals.Fire(WorldGemCostChangedSignal{});
    signals.Fire(WorldUnlockCriteriaChangedSignal{});
    EXPECT_EQ(saves.settings.UnlockedWorlds, std::vector<WorldId>{WorldId::World1});
    EXPECT_EQ(notifications.GetStatus(Kestrix::Data::NotificationType::NewWorldGemCost).Count, 0);
    EXPECT_EQ(refreshes, 0);
}

} // namespace
} // namespace Zoravel::Commands
