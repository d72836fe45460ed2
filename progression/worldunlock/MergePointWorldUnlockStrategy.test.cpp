/*
 * Runs the merge-point unlock rule in a whole scene, where passes about a second apart compare the
 * saved merge-point total with a counting world's start value plus its required amount. Tests set
 * the total or the remote texts, step the harness and read the results: the unlocks caught by the
 * signal probe, the start values in MergePointSnapShots and the gem prices. The fixture starts the
 * scene with World1 unlocked and World2 counting from 0, then clears the logs and recorded
 * signals. Time matters: unlocks by progress and price changes wait for a pass, while remote
 * updates and purchases move the start values at once.
 */
#include "progression/worldunlock/MergePointWorldUnlockStrategy.h"

#include "progression/worldunlock/WorldUnlockScene.test.h"

#include <gtest/gtest.h>

namespace Zoravel::WorldUnlock
{
namespace
{

using Data::RequirementType;
using Game::WorldId;
using Reason = Commands::WorldUnlockSignal::UnlockReason;
using Snapshots = std::map<WorldId, std::int64_t>;

// The day world is the starting world; the night world needs nothing to start counting, the sea
// world counts once the night world is unlocked; the dinosaur world is sold only for gems and the
// house pets are coming soon.
Data::WorldSet MergePointWorlds()
{
    Data::WorldSet set = Testing::MakeWorldSet({{WorldId::World1},
                                                {WorldId::World2},
                                                {WorldId::World3},
                                                {WorldId::World4},
                                                {WorldId::World5HousePets}});
    for (Data::WorldData& world : set.Worlds)
        world.MergePointUnlockRequirement.RequirementType = RequirementType::None;
    // Index 2 is World3 and index 4 is World5HousePets, so these lines depend on the order of the
    // list above.
    set.Worlds[2].MergePointUnlockRequirement.RequirementType = RequirementType::WorldUnlock;
    set.Worlds[2].MergePointUnlockRequirement.WorldsUnlocked.WorldIds = {WorldId::World2};
    set.Worlds[4].IsComingSoon = true;
    return set;
}

class MergePointRule : public Testing::WorldUnlockScene, public ::testing::Test
{
protected:
    MergePointRule() : WorldUnlockScene(MergePointWorlds())
    {
        // The first number of an item is the world's enum value, not its name's digit: 1 is World2
        // and 2 is World3. So "1:10" asks World2 for 10 merge points, and "1:25:5" prices it from
        // 25 gems down to 5.
        remote->SetAndActivate({{"AvailableWorlds", "World1,World2,World3,World4,World5HousePets"},
                                {"ExclusivelyPurchasableWorlds", "World4"},
                                {"WorldMergePointsRequired", "0:0,1:10,2:20,3:5,5:5"},
                                {"WorldGemCosts", "1:25:5,2:250:50"}});
        saves.settings.UnlockedWorlds = {WorldId::World1};
        saves.settings.WorldUnlockStrategy = WorldUnlockStrategyType::MergePoint;
        // The saved settings and remote texts must be in place before the start, because World2's
        // count begins during it, at the total of that moment.
        Start();
        Forget();
    }

    Snapshots snapshots() const { return saves.settings.MergePointSnapShots; }
    // Steps until the next unlock; the frames it took, or -1.
    int StepUntilUnlock(int maxFrames = 120)
    {
        // Compares with the size at entry, so unlocks from earlier calls don't count. The default
        // of 120 frames spans about two passes, enough to trust a result of -1.
        const std::size_t before = unlocks.size();
        for (int frame = 1; frame <= maxFrames; ++frame)
        {
            harness.Step();
            if (unlocks.size() > before)
                return frame;
        }
        return -1;
    }
    // Pass only worlds from MergePointWorlds(), as the looked-up pointer is dereferenced directly.
    // The method shares its name with the namespace, but a name before "::" still finds the
    // namespace.
    const Data::WorldData& Data(WorldId world) const { return *worlds.GetData(world); }
};

TEST_F(MergePointRule, OnlyWorldsWhoseConditionHoldsCountAndNeitherGemOnlyNorComingSoonWorldsEver)
{
    EXPECT_EQ(holder.Get(), &mergePointRule);
    EXPECT_EQ(snapshots(), (Snapshots{{WorldId::World2, 0}}));
    saves.settings.MergePoints = 100000;
    harness.StepSeconds(5);
    EXPECT_EQ(Unlocked(), (std::vector<WorldId>{WorldId::World2, WorldId::World3}));
    EXPECT_EQ(Reasons(), (std::vector<Reason>{Reason::MergePoints, Reason::MergePoints}));
    // Both start values are erased by the unlocks, and World4 and World5HousePets never got one,
    // although their requirement type is None.
    EXPECT_EQ(snapshots(), Snapshots{});
    EXPECT_FALSE(mergePointRule.IsUnlockInProgress(WorldId::World4));
    EXPECT_FALSE(mergePointRule.IsUnlockInProgress(WorldId::World5HousePets));
}

TEST_F(MergePointRule, ChainedWorldsUnlockOnConsecutiveTicksAndTheNextCountsFromTheTarget)
{
    saves.settings.MergePoints = 1000;
    ASSERT_GT(StepUntilUnlock(), 0);
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].WorldId, WorldId::World2);
    EXPECT_EQ(unlocks[0].MergePointTarget, 10);
    EXPECT_TRUE(unlocks[0].ShowNewBiomePopup);
    // World3 starts from World2's target of 10, not from the total of 1000, so its own target
    // becomes 10 + 20 = 30.
    EXPECT_EQ(snapshots(), (Snapshots{{WorldId::World3, 10}})) << "merge points beyond the target count on";

    const int frames = StepUntilUnlock();
    // The window lies around 60 frames, one pass, with some slack for where in the interval the
    // first unlock fell.
    EXPECT_GE(frames, 55) << "not in the same pass, but one second later";
    EXPECT_LE(frames, 65);
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(unlocks[1].WorldId, WorldId::World3);
    EXPECT_EQ(unlocks[1].MergePointTarget, 30);
    EXPECT_EQ(saves.settings.UnlockedWorlds,
              (std::vector<WorldId>{WorldId::World1, WorldId::World2, WorldId::World3}));
}

TEST_F(MergePointRule, AWorldUnlocksWhenTheTotalReachesStartPlusRequired)
{
    // World2 started at 0 and needs 10, so 9 is the last total that must not unlock it and 10 the
    // first that must.
    saves.settings.MergePoints = 9;
    EXPECT_EQ(StepUntilUnlock(), -1);
    saves.settings.MergePoints = 10;
    EXPECT_GT(StepUntilUnlock(), 0);
    EXPECT_EQ(Unlocked(), std::vector<WorldId>{WorldId::World2});
}

TEST_F(MergePointRule, TheRemoteListStartsAndDropsCountsAtEachUpdate)
{
    saves.settings.MergePoints = 100;
    remote->SetAndActivate({{"AvailableWorlds", "World1,World3"}});
    // Checked without a step in between: the remote update itself drops the count. World3 stays in
    // the list but doesn't count, because World2 is still locked.
    EXPECT_EQ(snapshots(), Snapshots{}) << "a world dropped from the list stops counting";
    EXPECT_EQ(StepUntilUnlock(), -1);

    saves.settings.MergePoints = 150;
    remote->SetAndActivate({{"AvailableWorlds", "World1,World2,World3"}});
    // The earlier start value of 0 is not restored. Had it been, the total of 150 would already be
    // past the target of 10.
    EXPECT_EQ(snapshots(), (Snapshots{{WorldId::World2, 150}}))
        << "a world offered again starts from the total now";
    EXPECT_TRUE(unlocks.empty());
}

TEST_F(MergePointRule, APurchaseStartsTheNextCountAtTheTotalItPasses)
{
    EXPECT_EQ(mergePointRule.GetGemCost(Data(WorldId::World2)), 25);
    saves.settings.MergePoints = 7;
    // The third value is the total at the purchase. World3 takes it as its start, so the 3 points
    // World2 still lacked are not charged to it.
    signals.Fire(Commands::WorldUnlockSignal{WorldId::World2, Reason::Purchase, 7, true});
    EXPECT_EQ(snapshots(), (Snapshots{{WorldId::World3, 7}}));
    EXPECT_FALSE(mergePointRule.IsUnlockInProgress(WorldId::World2));
    EXPECT_EQ(mergePointRule.GetGemCost(Data(WorldId::World2)), 25) << "kept, though no longer asked for";
    EXPECT_EQ(mergePointRule.GetGemCost(Data(WorldId::World3)), 0) << "priced at the next pass";
    harness.StepSeconds(1.1);
    // World3 has made no progress yet (7 - 7 = 0), so its first price is the initial one.
    EXPECT_EQ(mergePointRule.GetGemCost(Data(WorldId::World3)), 250);
    EXPECT_EQ(Fired("GemCostChanged"), 0) << "a first price is recorded silently";
}

TEST_F(MergePointRule, ThePriceFallsWithTheProgressWithOneSignalPerChange)
{
    // 25 initial, 5 lowest, 10 merge points needed from 0.
    struct Step
    {
        std::int64_t total;
        int price;
        long signals;
    };
    // Each row gives the total, the expected price and the signals fired so far. From 3 to 4 the
    // price stays at 20, so the signal count stays at 1.
    const Step steps[] = {{2, 25, 0}, {3, 20, 1}, {4, 20, 1}, {5, 15, 2}, {8, 10, 3}, {9, 5, 4}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.total);
        saves.settings.MergePoints = step.total;
        harness.StepSeconds(1.05);
        EXPECT_EQ(mergePointRule.GetGemCost(Data(WorldId::World2)), step.price);
        EXPECT_EQ(Fired("GemCostChanged"), step.signals);
    }
    // Four price changes still leave a count of 1, because the count is set and not added to.
    EXPECT_EQ(notifications.GetStatus(Kestrix::Data::NotificationType::NewWorldGemCost).Count, 1);
    EXPECT_TRUE(unlocks.empty());
}

TEST_F(MergePointRule, ProgressRequirementAndTheSelectorsMergePointPanel)
{
    saves.settings.MergePoints = 3;
    // Starting at -1 makes a written 0 distinguishable from a value left untouched.
    std::int64_t current = -1;
    std::int64_t max = -1;
    std::string suffix;
    mergePointRule.GetProgress(Data(WorldId::World2), current, max, suffix);
    EXPECT_EQ(current, 3);
    EXPECT_EQ(max, 10);
    EXPECT_EQ(suffix, "MP");
    mergePointRule.GetProgress(Data(WorldId::World3), current, max, suffix);
    EXPECT_EQ(current, 0) << "not counting yet";
    EXPECT_EQ(max, 20);
    EXPECT_EQ(mergePointRule.GetRequirementData(Data(WorldId::World3)).RequirementType,
              RequirementType::WorldUnlock);
    // The requirement table keeps the entry of a coming-soon world, even though that world never
    // counts.
    EXPECT_EQ(mergePointRule.Requirements().at(WorldId::World5HousePets), 5);

    saves.settings.MergePoints = 1234567;
    // The redraw alone must show the panel and fill in the total as plain digits; no frame is
    // stepped here.
    selector->Refresh();
    EXPECT_TRUE(selector->MergePointPanel->activeSelf());
    EXPECT_EQ(selector->MergePointCount->text(), "1234567");
}

TEST_F(MergePointRule, AfterTheSceneEndsNoTickUpdateOrRefreshReachesTheRule)
{
    Stop();
    EXPECT_EQ(timers.activeCount(), 0u);
    saves.settings.MergePoints = 100000;
    harness.StepSeconds(3);
    remote->SetAndActivate({{"AvailableWorlds", "World1"}, {"WorldMergePointsRequired", "1:1"}});
    selector->Refresh();
    EXPECT_TRUE(unlocks.empty());
    // The start value outlives the scene in the saved settings, and the "1:1" sent after the stop
    // changes nothing.
    EXPECT_EQ(snapshots(), (Snapshots{{WorldId::World2, 0}}));
    EXPECT_EQ(selector->MergePointCount->text(), "");
    EXPECT_TRUE(probe.fired.empty());
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace Zoravel::WorldUnlock
