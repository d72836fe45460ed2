/*
 * Drives the command through a signal bus and checks the records and the view calls it leaves. One
 * test walks through a plain unlock, a celebrated one, a repeat and a signal after Dispose. The
 * steps share one save manager and one journal, so the counts and lists add up from step to step.
 */
#include "progression/standins/WorldUnlockCommand.h"

#include "board/worlds/INewBiomePopup.h"
#include "board/worlds/IWorldSelectorView.h"
#include "core/data/worlds/WorldSet.h"
#include "core/testing/RecordingSaveManager.h"
#include "platform/di/SignalBus.h"
#include "board/worldunlock/WorldUnlockSignals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zoravel::Commands
{
namespace
{

using Game::WorldId;

// Plays both views at once, so one list shows the order of calls across the two.
struct Journal final : Views::IWorldSelectorView, Views::INewBiomePopup
{
    std::vector<std::string> calls;
    void QueueForDisplay() override { calls.push_back("queued"); }
    void Refresh() override { calls.push_back("refresh"); }
    void ShowUnlock(WorldId world) override { calls.push_back("celebrate " + Engine::EnumToString(world)); }
};

TEST(WorldUnlockCommandStandIn, UnlocksAWorldOnceWithFreshValuesWritesAtOnceAndRedrawsTheSelector)
{
    Di::SignalBus signals;
    signals.Declare<WorldUnlockSignal>();
    Kestrix::Testing::RecordingSaveManager saveManager;
    saveManager.settings.UnlockedWorlds = {WorldId::World1};
    Journal journal;
    Data::WorldSet worlds;
    WorldUnlockCommand command(signals, saveManager, journal, journal, worlds);
    command.Initialize();

    signals.Fire(
        WorldUnlockSignal{WorldId::World2, WorldUnlockSignal::UnlockReason::StartingWorld, 0, false});
    EXPECT_THAT(saveManager.settings.UnlockedWorlds,
                ::testing::ElementsAre(WorldId::World1, WorldId::World2));
    EXPECT_EQ(saveManager.settings.ExperienceLevel.at(WorldId::World2), 1);
    EXPECT_EQ(saveManager.settings.MaxUnlockLevel.at(WorldId::World2), 0);
    EXPECT_EQ(saveManager.settings.CoinBalance.at(WorldId::World2), 0.0f);
    EXPECT_EQ(saveManager.forcedSaves, 1);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"refresh"}) << "no celebration asked";

    // The lowest value that passes the command's test for more than 5.
    saveManager.playerData.TutorialProgress = 6;
    signals.Fire(WorldUnlockSignal{WorldId::World3, WorldUnlockSignal::UnlockReason::Purchase, 0, true});
    // The first entry is left from World2. For World3 the celebration comes before the redraw.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"refresh", "celebrate World3", "refresh"}));
    // Takes World3 out again, which leaves World1 and World2 for the size checks below.
    saveManager.settings.UnlockedWorlds.pop_back();

    // A world already unlocked changes nothing and writes nothing.
    saveManager.settings.ExperienceLevel[WorldId::World1] = 7;
    signals.Fire(
        WorldUnlockSignal{WorldId::World1, WorldUnlockSignal::UnlockReason::StartingWorld, 0, false});
    EXPECT_EQ(saveManager.settings.UnlockedWorlds.size(), 2u);
    EXPECT_EQ(saveManager.settings.ExperienceLevel.at(WorldId::World1), 7);
    // One save for World2 and one for World3; the repeat added none.
    EXPECT_EQ(saveManager.forcedSaves, 2);

    command.Dispose();
    signals.Declare<WorldGemCostChangedSignal>(); // the bus still works after the command left
    // A handler still on the bus would add World4 and make the size 3.
    signals.Fire(WorldUnlockSignal{WorldId::World4, WorldUnlockSignal::UnlockReason::Purchase, 0, true});
    EXPECT_EQ(saveManager.settings.UnlockedWorlds.size(), 2u);
}

} // namespace
} // namespace Zoravel::Commands
