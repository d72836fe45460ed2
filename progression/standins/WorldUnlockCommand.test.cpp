#include "progression/standins/WorldUnlockCommand.h"

#include "core/testing/RecordingSaveManager.h"
#include "platform/di/SignalBus.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Commands
{
namespace
{

using Game::WorldId;

TEST(WorldUnlockCommandStandIn, UnlocksAWorldOnceWithFreshValuesAndWritesAtOnce)
{
    Di::SignalBus signals;
    signals.Declare<WorldUnlockSignal>();
    Kestrix::Testing::RecordingSaveManager saveManager;
    saveManager.settings.UnlockedWorlds = {WorldId::World1};
    WorldUnlockCommand command(signals, saveManager);
    command.Initialize();

    signals.Fire(
        WorldUnlockSignal{WorldId::World2, WorldUnlockSignal::UnlockReason::StartingWorld, 0, false});
    EXPECT_THAT(saveManager.settings.UnlockedWorlds,
                ::testing::ElementsAre(WorldId::World1, WorldId::World2));
    EXPECT_EQ(saveManager.settings.ExperienceLevel.at(WorldId::World2), 1);
    EXPECT_EQ(saveManager.settings.MaxUnlockLevel.at(WorldId::World2), 0);
    EXPECT_EQ(saveManager.settings.CoinBalance.at(WorldId::World2), 0.0f);
    EXPECT_EQ(saveManager.forcedSaves, 1);

    // A world already unlocked changes nothing and writes nothing.
    saveManager.settings.ExperienceLevel[WorldId::World1] = 7;
    signals.Fire(
        WorldUnlockSignal{WorldId::World1, WorldUnlockSignal::UnlockReason::StartingWorld, 0, false});
    EXPECT_EQ(saveManager.settings.UnlockedWorlds.size(), 2u);
    EXPECT_EQ(saveManager.settings.ExperienceLevel.at(WorldId::World1), 7);
    EXPECT_EQ(saveManager.forcedSaves, 1);

    command.Dispose();
    signals.Declare<WorldGemCostChangedSignal>(); // the bus still works after the command left
    signals.Fire(WorldUnlockSignal{WorldId::World3, WorldUnlockSignal::UnlockReason::Purchase, 0, true});
    EXPECT_EQ(saveManager.settings.UnlockedWorlds.size(), 2u);
}

} // namespace
} // namespace Zoravel::Commands
