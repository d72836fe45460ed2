/*
 * Drives a TutorialManager inside a FirstRunWorld fixture: the tests edit the player records, call
 * Change to raise the data-changed event, and read back the shown step, the progress, the spawner,
 * the overlay fittings and the events. One test walks the whole tutorial in order. Two table tests
 * cover resuming from saved records and skipping. The last covers the direct world check and a
 * scene with too few step objects.
 */
#include "board/tutorial/TutorialFixture.test.h"

#include "core/data/PurchaseData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Tutorial::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::Pair;
using Game::WorldId;

// What ShownStep gives when no step object is active. The progress can still be that of an
// unfinished step.
constexpr int None = -1;

// Each step's start, the spawner's pause and interactability and the store's scroll lock, through
// the whole tutorial as the save manager's data changes drive it.
TEST(TutorialManager, AWholeTutorialMovesOnWithEachStepsEndAndFinishesWithALevelTwoPurchase)
{
    FirstRunWorld world;
    auto& data = world.data();
    Game::TileSpawnProgress& spawner = *world.button;

    // Step 0 on a new record: a bundle by the first mark, the spawner held, the journal hidden.
    EXPECT_EQ(world.ShownStep(), 0);
    EXPECT_TRUE(data.TutorialActive);
    EXPECT_EQ(world.Tiles(), 1);
    EXPECT_TRUE(spawner.IsPaused);
    EXPECT_FALSE(world.journal->activeSelf());
    EXPECT_THAT(world.overlay.fitted, ElementsAre(Pair("TutorialStep0", 0)));

    // The manager compares this count for equality, 1 for step 1 and 2 for step 2, so the test
    // raises it one at a time with a change after each.
    data.OpenedBundleCount = 1;
    world.Change();
    EXPECT_EQ(world.ShownStep(), 1);
    EXPECT_EQ(world.Tiles(), 2) << "the second bundle by the second mark";

    data.OpenedBundleCount = 2;
    world.Change();
    EXPECT_EQ(world.ShownStep(), 2);
    EXPECT_TRUE(spawner.IsPaused);

    // The merge leaves one animal and hides the step; step 3 waits for the new animal's
    // celebration to close.
    world.w.board->RemoveAt(1);
    // The slot has to go along with the tile: with more than one slot left, step 3 would be hidden
    // in the same pass that shows it.
    data.Slots.erase(1);
    data.MergeCount = 1;
    world.Change();
    EXPECT_EQ(world.ShownStep(), None);
    // The step is hidden but not over, so the saved progress must not run ahead of the
    // celebration.
    EXPECT_EQ(world.Progress(), 2);
    EXPECT_TRUE(world.journal->activeSelf());
    world.w.overlay.active = true;
    data.NewUnlockDismissedCount = 1;
    world.Change();
    EXPECT_EQ(world.ShownStep(), None) << "a queued view is still on screen";
    // Nothing in the records changes here; closing the overlay and raising one more change is
    // enough, because each change tests the conditions again.
    world.w.overlay.active = false;
    world.Change();
    EXPECT_EQ(world.ShownStep(), 3);
    EXPECT_TRUE(spawner.ForceTutorialHand);
    EXPECT_TRUE(spawner.IsPaused);

    // The first tap lets the spawner run; its bundle hides the step until the store can open.
    data.SpawnerTaps = 1;
    world.Change();
    EXPECT_FALSE(spawner.IsPaused);
    // A tap alone does not hide the step; that takes a second slot, which comes next.
    EXPECT_EQ(world.ShownStep(), 3);
    data.Slots[1] = {0, Game::ContainerType::Egg};
    data.Slots[2] = {1, Game::ContainerType::None};
    world.Change();
    EXPECT_EQ(world.ShownStep(), None);
    EXPECT_FALSE(spawner.ForceTutorialHand);
    EXPECT_FALSE(data.TutorialActive);
    // Step 3 keeps its number while hidden, and a restart at this point resumes from it.
    EXPECT_EQ(world.Progress(), 3);

    // Step 4 needs the store's level and 1000 hearts.
    data.MaxUnlockLevel = world.w.gameData.StoreUnlockThreshold;
    data.CoinBalance = 999.0f;
    world.Change();
    EXPECT_EQ(world.ShownStep(), None) << "999 hearts are not enough";
    data.CoinBalance = 1000.0f;
    world.Change();
    EXPECT_EQ(world.ShownStep(), 4);
    EXPECT_TRUE(data.TutorialActive);
    EXPECT_TRUE(spawner.IsPaused);
    EXPECT_FALSE(spawner.Interactable());

    // The store button's click opens step 5; the store's list stands still and its updates refit.
    world.shopButton->onClick().Invoke();
    EXPECT_EQ(world.ShownStep(), 5);
    EXPECT_FALSE(world.scroll->vertical());
    // The store's update event is the only cause of this extra fitting, since step 5 has already
    // been fitted once on opening.
    world.store.Update();
    EXPECT_EQ(world.overlay.fitted.back(), std::make_pair(std::string("TutorialStep5"), 5));
    // Taken after the last expected fitting; the comparison near the end shows that neither the
    // second click nor the finish added one.
    const std::size_t fittings = world.overlay.fitted.size();
    world.shopButton->onClick().Invoke();
    EXPECT_EQ(world.ShownStep(), 5) << "a second click changes nothing";

    // Only a level-2 animal finishes it.
    data.PurchaseCounts[2] = 1;
    world.Change();
    EXPECT_EQ(world.Progress(), 5);
    data.PurchaseCounts[1] = 1;
    world.Change();
    EXPECT_EQ(world.Progress(), 6);
    EXPECT_FALSE(data.TutorialActive);
    EXPECT_EQ(world.ShownStep(), None);
    EXPECT_TRUE(world.scroll->vertical());
    EXPECT_FALSE(spawner.IsPaused);
    EXPECT_TRUE(spawner.Interactable());
    EXPECT_TRUE(world.journal->activeSelf());
    EXPECT_EQ(world.completed, 1) << "the nested data change of the forced save fires nothing more";
    // One forced save holding 6 proves that the progress was raised before the save was written.
    ASSERT_EQ(world.saves.forced.size(), 1u);
    EXPECT_EQ(world.saves.forced[0].TutorialProgress, 6);
    world.store.Update();
    EXPECT_EQ(world.overlay.fitted.size(), fittings) << "the store refresh ends with the tutorial";
    // Each step reports once, in order. The refits send no event, as they do not go through
    // ShowStep.
    EXPECT_THAT(world.TutorialEvents(),
                ElementsAre("tutorial_step0", "tutorial_step1", "tutorial_step2", "tutorial_step3", "tutorial_step4",
                            "tutorial_step5", "TutorialComplete"));
    // One more change after the finish, with the level-2 purchase still on record, must not
    // complete the tutorial again.
    world.Change();
    EXPECT_EQ(world.completed, 1);
}

// The first three numbers and tilesAt describe the saved game; the fields from expectedProgress on
// describe the world after the manager has started.
struct ResumeCase
{
    const char* name;
    int progress;
    int merges;
    int dismissed;
    // Places that already hold a tile at the start, so that a bundle spawned in excess shows up in
    // the tile count.
    std::vector<int> tilesAt;
    int expectedProgress;
    int shown;
    // Expected value of TutorialActive; the record starts with the opposite.
    bool active;
    // Differs from dismissed only where the celebration was lost: there Start raises it from 0 to
    // 1 itself.
    int dismissedAfter;
    int tiles;
};

TEST(TutorialManager, ResumesTheSavedStepWithoutExtraBundles)
{
    for (const ResumeCase& c : {
             // The store row falls back from 5 to 4, since the store is closed after a restart. In
             // the bundle rows the board already holds one tile at step 0 and two at step 1, which
             // meets each step's limit, so the counts stay 1 and 2.
             ResumeCase{"StoreOpenGoesBackToTheButton", 5, 1, 1, {0, 1}, 4, 4, true, 1, 2},
             ResumeCase{"MergedButCelebrationLost", 2, 1, 0, {0}, 3, 3, true, 1, 1},
             ResumeCase{"SpawnerStepWaitsHidden", 3, 1, 1, {0, 1}, 3, None, false, 1, 2},
             ResumeCase{"FirstBundleAlreadyThere", 0, 0, 0, {0}, 0, 0, true, 0, 1},
             ResumeCase{"SecondBundleAlreadyThere", 1, 0, 0, {0, 1}, 1, 1, true, 0, 2},
             ResumeCase{"MergeStepAsSaved", 2, 0, 0, {0, 1}, 2, 2, true, 0, 2},
             ResumeCase{"Finished", 6, 1, 1, {0, 1}, 6, None, false, 1, 2},
         })
    {
        FirstRunOptions options;
        options.tilesAt = c.tilesAt;
        options.records = [&c](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings&)
        {
            data.TutorialProgress = c.progress;
            data.MergeCount = c.merges;
            data.NewUnlockDismissedCount = c.dismissed;
            // Saved as the opposite of what is expected, so the check passes only if Start really
            // wrote the flag.
            data.TutorialActive = !c.active;
        };
        FirstRunWorld world(options);
        EXPECT_EQ(world.Progress(), c.expectedProgress) << c.name;
        EXPECT_EQ(world.ShownStep(), c.shown) << c.name;
        EXPECT_EQ(world.data().TutorialActive, c.active) << c.name;
        EXPECT_EQ(world.data().NewUnlockDismissedCount, c.dismissedAfter) << c.name;
        EXPECT_EQ(world.Tiles(), c.tiles) << c.name;
        // Resuming is not completing, not even for a record that was already finished.
        EXPECT_EQ(world.completed, 0) << c.name;
    }
}

// Each case gives the two worlds, the purchase and the saved step, then what must hold after two
// data changes.
struct SkipCase
{
    const char* name;
    WorldId starting;
    WorldId current;
    bool betterBundle;
    int progress;
    int expectedProgress;
    // How many times TutorialComplete fires over both changes.
    int completes;
    // Whether the SkipTutorial analytics event is expected; a skip caused by the world fires the
    // signal but not this event.
    bool skipEvent;
};

TEST(TutorialManager, SkipsInAnotherWorldAndWithABetterBundleOnceAndOnlyWhenNotFinished)
{
    for (const SkipCase& c : {
             // World2 differs from the starting World1, so progress 0 jumps to 6. With no starting
             // world the same current world changes nothing. The rows saved at 6 meet a skip
             // condition too, but must stay silent.
             SkipCase{"AnotherWorld", WorldId::World1, WorldId::World2, false, 0, 6, 1, false},
             SkipCase{"NoStartingWorldYet", WorldId::None, WorldId::World2, false, 0, 0, 0, false},
             SkipCase{"TheStartingWorld", WorldId::World1, WorldId::World1, false, 0, 0, 0, false},
             SkipCase{"BetterBundle", WorldId::World1, WorldId::World1, true, 2, 6, 1, true},
             SkipCase{"BetterBundleAfterTheFinish", WorldId::World1, WorldId::World1, true, 6, 6, 0, false},
             SkipCase{"AnotherWorldAfterTheFinish", WorldId::World1, WorldId::World2, false, 6, 6, 0, false},
         })
    {
        FirstRunOptions options;
        // Two tiles are enough for every step in the table, so no bundle is spawned along the way.
        options.tilesAt = {0, 1};
        options.records = [&c](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
        {
            data.TutorialProgress = c.progress;
            settings.StartingWorld = c.starting;
            settings.SetCurrentWorld(c.current);
            if (c.betterBundle)
                settings.MarkAsPurchased(Kestrix::Data::PurchaseData::Id::BetterBundle1);
        };
        FirstRunWorld world(options);
        // The first change does the skip; the second shows that it is not repeated.
        world.Change();
        world.Change();
        EXPECT_EQ(world.Progress(), c.expectedProgress) << c.name;
        EXPECT_EQ(world.completed, c.completes) << c.name;
        const auto events = world.TutorialEvents();
        EXPECT_EQ(std::count(events.begin(), events.end(), "SkipTutorial"), c.skipEvent ? 1 : 0) << c.name;
        // Only the cases that really skip have locks to release; in the others the shown step may
        // rightly keep the spawner paused.
        if (c.completes == 1)
        {
            EXPECT_EQ(world.ShownStep(), None) << c.name << ": the step shown at the start goes";
            EXPECT_FALSE(world.data().TutorialActive) << c.name;
            EXPECT_FALSE(world.button->IsPaused) << c.name;
            EXPECT_TRUE(world.journal->activeSelf()) << c.name;
            EXPECT_TRUE(world.saves.forced.empty()) << c.name << ": a skip is written with the next save";
        }
    }
}

TEST(TutorialManager, TheWorldLoadersCheckSkipsAtOnceAndAStepWithoutAnObjectChangesNothing)
{
    FirstRunOptions options;
    options.tilesAt = {0};
    options.records = [](Kestrix::SaveData::PlayerData&, Kestrix::SaveData::PlayerSettings& settings)
    { settings.StartingWorld = WorldId::World1; };
    FirstRunWorld world(options);
    EXPECT_EQ(world.ShownStep(), 0);
    // The world is changed in the settings without raising an event, so the skip below can come
    // only from the direct CheckWorld call.
    world.saves.settings.SetCurrentWorld(WorldId::World2);
    world.tutorial->CheckWorld();
    EXPECT_EQ(world.Progress(), 6) << "at once, without a data change";
    EXPECT_EQ(world.ShownStep(), None);
    EXPECT_TRUE(world.tutorial->IsFinished());
    EXPECT_EQ(world.completed, 1);
    // Both ways back in are tried on the finished tutorial: through a data change and by a direct
    // call.
    world.Change();
    world.tutorial->SkipTutorial();
    EXPECT_EQ(world.completed, 1) << "a skip of a finished tutorial fires nothing";

    // With fewer step objects, the step past them shows nothing and keeps the progress.
    FirstRunOptions shorter;
    shorter.tilesAt = {0, 1};
    shorter.records = [](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings&)
    { data.TutorialProgress = 4; };
    // Three objects leave indices 0 to 2, so the saved step 4 is out of range. ShowStep then
    // returns before it stores progress or fits the overlay, and that is what the two checks below
    // look for.
    shorter.scene = [](Engine::Scene& scene)
    { scene.FindComponent<TutorialManager>(true)->TutorialSteps.resize(3); };
    FirstRunWorld cut(shorter);
    EXPECT_EQ(cut.Progress(), 4);
    EXPECT_TRUE(cut.overlay.fitted.empty());
}

} // namespace
} // namespace Zoravel::Tutorial::Tests
