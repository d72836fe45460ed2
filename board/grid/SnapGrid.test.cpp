/*
 * Plays whole board scenarios in a test world that pairs the board with recorded services for
 * saving, time, sound, wallet, analytics and signals, then compares tiles, saved slots and those
 * records with the expected result. The usual path is to build a BoardWorld, set player data, Load
 * a map from slot index to tile, Drag or Tap, and step the harness where something takes time.
 * Player data that decides an outcome, such as MaxUnlockLevel, has to be in place before the drag
 * or tap that reads it. Tables whose cases change the board build a new world per case, so no case
 * sees the tiles of another.
 */
#include "board/grid/SnapGrid.h"

#include "board/achievements/AchievementSignals.h"
#include "board/economy/MaxLevelMerge.h"
#include "board/grid/BoardFixture.test.h"
#include "platform/render/SpriteRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using C = ContainerType;

// Levels are zero-based, so T(4) is the animal that merge signals report as level 5. Without a
// container the tile loads as a hatched animal that can be merged.
SaveData::TileData T(int level, C container = C::None)
{
    return {level, container};
}

// Two seats equally far from the origin, a slot without a seat rule above them and a closed
// platform below.
BoardSetup SeatsAndPlatforms()
{
    BoardSetup setup;
    setup.grid = RowOfSlots(0);
    // A slot's index is the order of the calls below, 0 to 3, and its name comes from the list
    // size before the push, so S0 to S3. Each anchor lies 40 above its slot, which puts the one of
    // slot 0 at (-300, 40).
    auto slot = [&](float x, float y, bool seatRule, int level)
    {
        GridSlotDescription s;
        s.Name = "S" + std::to_string(setup.grid.Slots.size());
        s.Position = {x, y};
        s.Anchor = Engine::Vector2{0.0f, 40.0f};
        s.HasSnapPoint = seatRule;
        s.ActivateAtLevel = level;
        setup.grid.Slots.push_back(s);
    };
    slot(-300.0f, 0.0f, true, 1);
    slot(300.0f, 0.0f, true, 1);
    slot(0.0f, 600.0f, false, 1);
    slot(0.0f, -300.0f, true, 5);
    return setup;
}

TEST(SnapGrid, TheNearestSeatWinsTiesGoEarlierAndClosedPlatformsAreNeverCandidates)
{
    BoardWorld w(SeatsAndPlatforms());
    struct Case
    {
        Engine::Vector3 query;
        int index;
    };
    // Distances run to the open anchors (-300, 40), (300, 40) and (0, 640). The second query lies
    // exactly on the closed anchor (0, -260) but about 424 from both seats, so the closed slot is
    // passed over and the tie goes to slot 0 once more.
    const Case cases[] = {
        {{0.0f, 40.0f, 0.0f}, 0},   // equally far from both seats: the earlier
        {{0.0f, -260.0f, 0.0f}, 0}, // on the closed platform's anchor
        {{10.0f, 620.0f, 5.0f}, 2}, // a slot without a seat rule is a seat
        {{290.0f, 30.0f, 0.0f}, 1},
    };
    for (const Case& c : cases)
    {
        const auto result = w.board->TryFindNearest(c.query, false);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->Index, c.index);
        EXPECT_EQ(result->Pos, w.Anchor(c.index)); // anchor point, z 0
        // A type of -1 marks a seat with no tile in it.
        EXPECT_EQ(result->TypeInSlot, -1);
    }
    // Three of the four slots are open at level 1. The fourth waits for level 5, which is
    // therefore also the level that completes the grid.
    EXPECT_EQ(w.board->PositionsAvailable(), 3);
    EXPECT_EQ(w.board->MaxPlatforms(), 5);
    EXPECT_EQ(w.board->MaxLevelNeededToCompleteGrid(), 5);
}

TEST(SnapGrid, AFullBoardHasNoRoomForASpawnButADropStillFindsTheNearestOccupiedSeat)
{
    BoardWorld w(SeatsAndPlatforms());
    // Slot 3 stays empty, but it is closed and so does not keep the board from being full. The egg
    // in slot 1 takes up its seat like a hatched animal.
    w.Load({{0, T(2)}, {1, T(3, C::Egg)}, {2, T(1)}});
    EXPECT_TRUE(w.board->IsFull());
    // Drops what building and loading logged, so that the exact match below sees the message of
    // this query alone.
    w.harness->ClearLogs();
    EXPECT_FALSE(w.board->TryFindNearest({0.0f, 0.0f, 0.0f}, false).has_value());
    EXPECT_THAT(w.harness->Messages(Engine::LogType::Log), ElementsAre("Found no slots"));
    // The second argument admits occupied seats, which a drop needs because it may merge or swap.
    // The query is nearest to the anchor of slot 1 at (300, 40), and the level there is reported
    // even though an egg hides it.
    const auto drop = w.board->TryFindNearest({280.0f, 0.0f, 0.0f}, true);
    ASSERT_TRUE(drop.has_value());
    EXPECT_EQ(drop->Index, 1);
    EXPECT_EQ(drop->TypeInSlot, 3);
}

TEST(SnapGrid, ABoardWithoutSeatsOrTilesIsFull)
{
    BoardSetup setup;
    // Closes every platform, so zero tiles face zero seats. That counts as full, and even a query
    // that admits occupied seats has no candidate left.
    setup.openPlatformsUpTo = 0;
    BoardWorld w(setup);
    EXPECT_EQ(w.board->PositionsAvailable(), 0);
    EXPECT_TRUE(w.board->IsFull());
    EXPECT_FALSE(w.board->TryFindNearest({}, true).has_value());
}

TEST(SnapGrid, EachDropOutcomeLeavesTheBoardAndItsSaveAsTheRulesSay)
{
    // Before and after describe the whole board, so a slot missing from after must end up empty.
    // Where the two are equal the drop is refused and the dragged tile goes back to where it came
    // from.
    struct Case
    {
        const char* name;
        SavedSlots before;
        int from;
        int to;
        SavedSlots after;
    };
    const Case cases[] = {
        {"to an empty slot", {{0, T(2)}}, 0, 2, {{2, T(2)}}},
        {"merge", {{0, T(2)}, {1, T(2)}}, 0, 1, {{1, T(3)}}},
        {"swap with another level", {{0, T(2)}, {1, T(4)}}, 0, 1, {{0, T(4)}, {1, T(2)}}},
        {"onto its own slot", {{0, T(2)}, {1, T(2)}}, 0, 0, {{0, T(2)}, {1, T(2)}}},
        {"onto an unopened egg", {{0, T(2)}, {1, T(2, C::Egg)}}, 0, 1, {{0, T(2)}, {1, T(2, C::Egg)}}},
        {"onto a gift of another level",
         {{0, T(2)}, {1, T(5, C::Gift)}},
         0,
         1,
         {{0, T(2)}, {1, T(5, C::Gift)}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoardWorld w;
        // With level 7 unlocked, merging two level 2 tiles gives a plain level 3. A lower value
        // could turn the result into a wrapped new animal and change the merge case.
        w.saveManager.playerData.MaxUnlockLevel = 7;
        w.Load(c.before);
        const int requestsBefore = w.saveManager.saveRequests;
        w.Drag(c.from, c.to);
        EXPECT_EQ(w.Saved(), c.after);
        // Even a drop that leaves the board as it was asks for a save. The exact number of
        // requests is left open, so the check only wants more than before.
        EXPECT_GT(w.saveManager.saveRequests, requestsBefore);
        // Every tile stands on its slot's anchor and knows its slot.
        for (const auto& [index, saved] : c.after)
        {
            AnimalTile& tile = w.TileAt(index);
            EXPECT_EQ(tile.CurrentSlotIndex, index);
            EXPECT_EQ(tile.Type(), saved.Type);
            EXPECT_EQ(tile.transform().position(), w.Anchor(index)) << index;
        }
        // Catches a merged tile that left its slot but still exists: the merge case must end with
        // a count of 1, not 2.
        EXPECT_EQ(w.board->TileCount(), static_cast<int>(c.after.size()));
        EXPECT_FALSE(w.board->IsDragging());
    }
}

TEST(SnapGrid, AStaleResultNeverPutsATileOverAnother)
{
    BoardWorld w;
    w.Load({{0, T(2)}, {1, T(5)}});
    // The result says slot 1 is empty while a level 5 tile stands there. ApplyTile therefore has
    // to look at the slot as it is now and send the tile home instead of relying on the answer it
    // was given.
    w.board->ApplyTile(w.TileAt(0), SnapResult{1, w.Anchor(1), -1}); // slot 1 was empty when asked
    // Leaves time for the tile to get back to its own anchor before its position is read.
    w.harness->StepSeconds(0.6);
    EXPECT_EQ(w.Saved(), (SavedSlots{{0, T(2)}, {1, T(5)}}));
    EXPECT_EQ(w.TileAt(1).Type(), 5);
    EXPECT_EQ(w.TileAt(0).transform().position(), w.Anchor(0));
}

TEST(SnapGrid, CombosCountMergesWithinTheWindowAndPickTheMergeSound)
{
    struct Case
    {
        int mergeSounds;
        std::vector<std::string> sounds;
    };
    // The sound number is the combo count minus one, held at the last sound there is. With three
    // sounds, combos 1, 2, 3 play merge0, merge1, merge2; with two sounds the third merge repeats
    // merge1. The fourth merge starts a new combo and so plays merge0 in both cases.
    const Case cases[] = {{3, {"merge0", "merge1", "merge2", "merge0"}},
                          {2, {"merge0", "merge1", "merge1", "merge0"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mergeSounds);
        BoardSetup setup;
        setup.grid = RowOfSlots(6);
        setup.mergeSounds = c.mergeSounds;
        BoardWorld w(setup);
        w.saveManager.playerData.MaxUnlockLevel = 7;
        w.Load({{0, T(1)}, {1, T(1)}, {2, T(1)}, {3, T(1)}, {4, T(1)}, {5, T(1)}});
        // Merge times are set as offsets from this one moment, so the gaps between merges are
        // exact to the millisecond.
        const Engine::DateTime start = w.time.now;
        std::vector<int> combos;
        auto mergeAt = [&](int from, int to, double secondsAfterStart)
        {
            w.time.now = start.AddSeconds(secondsAfterStart);
            w.Drag(from, to);
            combos.push_back(w.saveManager.playerData.MergeComboCount);
        };
        mergeAt(0, 1, 0.0);
        mergeAt(2, 3, 1.0);
        mergeAt(4, 5, 2.0);
        // Slots 1 and 3 hold the level 2 results of the first two merges, which makes a fourth
        // merge possible. It lies outside the combo window, so the count restarts at 1 instead of
        // going to 4.
        mergeAt(1, 3, 5.001); // 3001 ms after the last merge
        EXPECT_THAT(combos, ElementsAre(1, 2, 3, 1));
        std::vector<std::string> merges;
        // Only names that start with "merge" are compared, so other sounds played during a drag do
        // not disturb the order.
        for (const std::string& sound : w.played)
            if (sound.starts_with("merge"))
                merges.push_back(sound);
        EXPECT_EQ(merges, c.sounds);
        // The stored time is that of the latest merge, including one that starts a new combo,
        // since the next gap is measured from it.
        EXPECT_EQ(w.saveManager.playerData.LastMergeTime, start.AddSeconds(5.001));
        w.played.clear();
    }
}

TEST(SnapGrid, AComboDoesNotRunOnWhenTheClockWasSetBack)
{
    BoardWorld w;
    w.Load({{0, T(1)}, {1, T(1)}});
    // The gap to the last merge is minus two hours here. If a negative gap passed as being within
    // the window, the count would go on to 5.
    w.saveManager.playerData.MergeComboCount = 4;
    w.saveManager.playerData.LastMergeTime = w.time.now.AddHours(2); // the last merge is "in the future"
    w.Drag(0, 1);
    EXPECT_EQ(w.saveManager.playerData.MergeComboCount, 1);
}

TEST(SnapGrid, AMergeCountsAwardsAndWrapsALevelNotYetUnlocked)
{
    BoardWorld w;
    // The returned reference is to a list that grows as signals arrive, so recording has to begin
    // before the first drag.
    auto& merges = w.Record<Kestrix::Achievement::AnimalMergeSignal>();
    // Splits the two merges below: 2 and 2 give 3, which is within the unlocked levels, while 4
    // and 4 give 5, one above them.
    w.saveManager.playerData.MaxUnlockLevel = 4;
    w.Load({{0, T(4)}, {1, T(4)}, {2, T(2)}, {3, T(2)}});

    w.Drag(2, 3); // below the unlocked level: a plain merge
    EXPECT_EQ(w.TileAt(3).Type(), 3);
    EXPECT_TRUE(w.TileAt(3).IsHatched());

    // The result is one level above the unlocked 4, so it arrives wrapped as a NewAnimal. Wrapping
    // alone unlocks nothing; a tap has to open it first.
    w.Drag(0, 1);
    EXPECT_EQ(w.TileAt(1).Type(), 5);
    EXPECT_EQ(w.TileAt(1).GetContainerType(), C::NewAnimal);
    EXPECT_EQ(w.saveManager.playerData.MaxUnlockLevel, 4); // not until it is opened
    EXPECT_EQ(w.Saved(), (SavedSlots{{1, T(5, C::NewAnimal)}, {3, T(3)}}));

    ASSERT_EQ(merges.size(), 2u);
    EXPECT_EQ(merges[1].WorldId, WorldId::World1);
    EXPECT_EQ(merges[1].Level, 5); // the dragged animal's 1-based level
    EXPECT_EQ(merges[1].Amount, 1);
    // One award per merge, in the order of the drags: 3 for the pair of level 2 tiles and 5 for
    // the pair of level 4 tiles. Merge points and the merge count rise by one each time, whatever
    // the level.
    EXPECT_THAT(w.experience.awards, ElementsAre(3, 5));
    EXPECT_EQ(w.wallet.mergePoints, 2);
    EXPECT_EQ(w.saveManager.playerData.MergeCount, 2);
    EXPECT_THAT(w.vibration.played, ElementsAre(Kestrix::Util::VibrationType::HapticSelect,
                                                Kestrix::Util::VibrationType::HapticSelect));
}

TEST(SnapGrid, TwoTopLevelAnimalsMergeIntoOneThatShowsTheNewTopLevelMergeCount)
{
    BoardWorld w; // eight levels: 7 is the top
    // Both signals write to the same list, so the check below covers their order as well: the
    // award goes out before the display.
    std::vector<std::string> journal;
    w.connections.push_back(w.container.Resolve<Di::SignalBus>().Subscribe<MaxLevelMerge::Award>(
        [&] { journal.push_back("award"); }));
    w.connections.push_back(w.container.Resolve<Di::SignalBus>().Subscribe<MaxLevelMerge::Display>(
        [&] { journal.push_back("display"); }));
    // Two top-level merges are already on record, so loaded level 7 tiles show 2. The merge below
    // raises that to 3 on its own result and also on the tile in slot 2, which took no part in it.
    w.saveManager.playerData.MaxLevelMerges = 2;
    w.saveManager.playerData.MaxUnlockLevel = 7;
    w.Load({{0, T(7)}, {1, T(7)}, {2, T(7)}, {3, T(6)}});
    // Counts the three level 7 tiles and leaves out the level 6 one.
    EXPECT_EQ(w.board->MaxAnimalCount(), 3);
    EXPECT_EQ(w.TileAt(2).MaxLevelMergeCount(), 2);

    w.Drag(0, 1);
    // There is no level above 7, so the merged tile keeps its level while the other is used up.
    // That is why the number of top-level animals falls from 3 to 2.
    EXPECT_EQ(w.TileAt(1).Type(), 7);
    EXPECT_EQ(w.saveManager.playerData.MaxLevelMerges, 3);
    EXPECT_EQ(w.TileAt(1).MaxLevelMergeCount(), 3);
    EXPECT_EQ(w.TileAt(2).MaxLevelMergeCount(), 3);
    EXPECT_EQ(w.board->MaxAnimalCount(), 2);
    EXPECT_THAT(journal, ElementsAre("award", "display"));
    EXPECT_EQ(w.wallet.mergePoints, 1);
    EXPECT_EQ(w.saveManager.playerData.MergeCount, 1);
    EXPECT_EQ(w.Saved(), (SavedSlots{{1, T(7)}, {2, T(7)}, {3, T(6)}}));
}

TEST(SnapGrid, AWrappedTopLevelAnimalKeepsItsWrappingWhenTheCountIsShown)
{
    BoardWorld w;
    w.saveManager.playerData.MaxLevelMerges = 1;
    w.saveManager.playerData.MaxUnlockLevel = 6;
    w.Load({{0, T(7, C::NewAnimal)}, {1, T(7)}});
    EXPECT_EQ(w.TileAt(0).GetContainerType(), C::NewAnimal);
    // Setting the merge count on a tile must not open it, so the container and the count are
    // checked together on the same tile.
    EXPECT_EQ(w.TileAt(0).MaxLevelMergeCount(), 1);
    // The wrapped animal counts as a top-level one, just like the hatched tile beside it.
    EXPECT_EQ(w.board->MaxAnimalCount(), 2);
}

TEST(SnapGrid, OpeningANewAnimalUnlocksItsLevelOnceWithAForcedWriteAndHatchesASecondLater)
{
    BoardWorld w;
    // The board's own event and the bus signal share this list, which fixes their order: the event
    // first, then the signal.
    std::vector<std::string> journal;
    auto unlock = w.board->OnNewAnimalUnlock().Add([&](int level)
                                                   { journal.push_back("event " + std::to_string(level)); });
    w.connections.push_back(w.container.Resolve<Di::SignalBus>().Subscribe<SnapGrid::NewAnimalUnlockSignal>(
        [&](const SnapGrid::NewAnimalUnlockSignal& s)
        { journal.push_back("signal " + std::to_string(s.Level)); }));
    auto& opened = w.Record<Kestrix::Achievement::OpenContainerSignal>();
    w.saveManager.playerData.MaxUnlockLevel = 4;
    // The values differ from each other so that an analytics parameter filled from the wrong field
    // would show. Play time exists twice, 120 in the player data and 4000 in the settings, and the
    // event carries both.
    w.saveManager.playerData.FreePurchasesThisLevel = 3;
    w.saveManager.playerData.ExperienceLevel = 9;
    w.saveManager.playerData.TotalPlayTimeSeconds = 120;
    w.saveManager.settings.TotalPlayTimeSeconds = 4000;
    w.saveManager.settings.MergePoints = 77;
    w.saveManager.settings.WorldUnlockStrategy = WorldUnlock::WorldUnlockStrategyType::MergePoint;
    w.Load({{0, T(4)}, {1, T(4)}, {2, T(4)}, {3, T(4)}});
    // Both merges come before any tap. With level 4 unlocked each of them makes a wrapped level 5,
    // so the second one is still wrapped when the first tap unlocks that level.
    w.Drag(0, 1);
    w.Drag(2, 3);
    ASSERT_TRUE(w.TileAt(1).IsNew());
    ASSERT_TRUE(w.TileAt(3).IsNew());
    // Forgets the sounds of the two drags, so that the exact matches below see only those of the
    // taps.
    w.played.clear();

    // Unlocking, celebration, analytics and the forced save all happen at the tap itself. Only the
    // hatching waits for the reveal.
    w.Tap(1);
    EXPECT_EQ(w.saveManager.playerData.MaxUnlockLevel, 5);
    EXPECT_EQ(w.saveManager.settings.MaxUnlockLevel.at(WorldId::World1), 5);
    // The free purchases are counted per level, so the 3 used so far are cleared by the unlock.
    EXPECT_EQ(w.saveManager.playerData.FreePurchasesThisLevel, 0);
    EXPECT_THAT(journal, ElementsAre("event 5", "signal 5"));
    EXPECT_THAT(w.celebration.shown, ElementsAre("L5"));
    EXPECT_EQ(w.saveManager.forcedSaves, 1);
    ASSERT_EQ(w.analytics.events.size(), 1u);
    EXPECT_EQ(w.analytics.events[0].name, "AnimalUnlock");
    EXPECT_EQ(w.analytics.events[0].parameters,
              (Kestrix::Analytics::AnalyticsParameters{{"Value", "5"},
                                                       {"XpLevel", "9"},
                                                       {"World", "World1"},
                                                       {"GameTimeSec", "4000"},
                                                       {"TarnwickTimeSec", "120"},
                                                       {"MergePoints", "77"},
                                                       {"WorldUnlockStrategy", "MergePoint"}}));
    EXPECT_THAT(w.played, ElementsAre("bundleOpen"));

    // While the reveal runs, further taps do nothing at all.
    w.harness->StepSeconds(0.5);
    EXPECT_TRUE(w.TileAt(1).IsNew());
    w.Tap(1);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(w.saveManager.forcedSaves, 1);
    EXPECT_THAT(w.played, ElementsAre("bundleOpen"));
    // Together with the half second above this makes 1.1 seconds, just past the one second the
    // reveal takes.
    w.harness->StepSeconds(0.6);
    EXPECT_TRUE(w.TileAt(1).IsHatched());
    EXPECT_EQ(w.TileAt(1).Type(), 5);

    // The second animal of that level is already unlocked: it just hatches.
    w.Tap(3);
    EXPECT_TRUE(w.TileAt(3).IsHatched());
    EXPECT_EQ(w.analytics.events.size(), 1u);
    EXPECT_EQ(w.saveManager.forcedSaves, 1);
    EXPECT_THAT(w.celebration.shown, ElementsAre("L5"));
    EXPECT_EQ(w.Saved(), (SavedSlots{{1, T(5)}, {3, T(5)}}));
}

TEST(SnapGrid, TheDebugFlagSkipsTheNewAnimalCelebration)
{
    BoardWorld w;
    w.debug.NoFancyUnlocks = true;
    // Level 3 is reported as newly unlocked and still forces its save, although no celebration is
    // shown. Level 2 afterwards returns false, because it lies below the level just unlocked.
    EXPECT_TRUE(w.board->ShowUnlockDialog(3));
    EXPECT_THAT(w.celebration.shown, IsEmpty());
    EXPECT_EQ(w.saveManager.forcedSaves, 1);
    EXPECT_FALSE(w.board->ShowUnlockDialog(2));
}

TEST(SnapGrid, LoadingClampsLevelsDropsBusyBeesAndSlotsTheBoardLacks)
{
    BoardWorld w; // four slots, eight levels
    // With this purchase 2 is the lowest level an animal may have, which is what lifts the level 0
    // tile below.
    w.saveManager.settings.MarkAsPurchased(Kestrix::Data::PurchaseData::Id::BetterBundle2);
    // Each entry meets a different rule: level 0 rises to 2, level 9 falls to the top level 7, the
    // busy bee is left out, the gift passes unchanged, and slot 7 does not exist on a board of
    // four.
    w.Load({{0, T(0)}, {1, T(9, C::Egg)}, {2, T(3, C::BusyBee)}, {3, T(5, C::Gift)}, {7, T(2)}});
    EXPECT_TRUE(w.board->IsLoaded());
    EXPECT_EQ(w.TileAt(0).Type(), 2);
    EXPECT_TRUE(w.TileAt(0).IsHatched());
    EXPECT_EQ(w.TileAt(1).Type(), 7);
    EXPECT_EQ(w.TileAt(1).GetContainerType(), C::Egg);
    EXPECT_EQ(w.TileAt(3).GetContainerType(), C::Gift);
    EXPECT_EQ(w.board->Slots().count(2), 0u);
    EXPECT_EQ(w.board->Slots().count(7), 0u);
    for (int index : {0, 1, 3})
        EXPECT_EQ(w.TileAt(index).transform().position(), w.Anchor(index)); // at once, no tween
    // Only the two corrected levels are reported. The dropped tiles send no event.
    ASSERT_EQ(w.analytics.events.size(), 2u);
    EXPECT_EQ(w.analytics.events[0].name, "FixedAnimalType");
    EXPECT_EQ(w.analytics.events[0].parameters,
              (Kestrix::Analytics::AnalyticsParameters{{"orig_value", "0"}, {"new_value", "2"}}));
    EXPECT_EQ(w.analytics.events[1].parameters,
              (Kestrix::Analytics::AnalyticsParameters{{"orig_value", "9"}, {"new_value", "7"}}));
    EXPECT_THAT(w.harness->Messages(Engine::LogType::Warning),
                ::testing::Contains("No slot 7 on this board; its saved tile is dropped"));

    // Writing the board back stores the corrected levels and leaves the dropped tiles out of the
    // save.
    w.board->SaveSlots();
    EXPECT_EQ(w.Saved(), (SavedSlots{{0, T(2)}, {1, T(7, C::Egg)}, {3, T(5, C::Gift)}}));
}

TEST(SnapGrid, EachSettingsReportLiftsTilesBelowTheMinimumBundleLevelByOne)
{
    BoardWorld w;
    w.saveManager.settings.MarkAsPurchased(Kestrix::Data::PurchaseData::Id::BetterBundle4);
    w.Load({{0, T(4)}, {1, T(6, C::Egg)}});
    // With no saved slots the second load adds nothing, and the two tiles of the first load stay
    // on the board.
    w.saveManager.playerData.Slots.clear();
    w.Load({}); // nothing more; only for the subscription of this w.board
    // Puts the tile below the minimum after loading, because a load would already have lifted it.
    w.TileAt(0).ActivateAnimal(1, true);
    w.saveManager.RaiseSettingsChanged();
    EXPECT_EQ(w.TileAt(0).Type(), 2);
    w.saveManager.RaiseSettingsChanged();
    // Each report moves the tile one level, 1 to 2 and then 2 to 3, instead of jumping to the
    // minimum. The egg at level 6 is above the minimum and stays as it is.
    EXPECT_EQ(w.TileAt(0).Type(), 3);
    EXPECT_EQ(w.TileAt(1).Type(), 6);
    EXPECT_EQ(w.TileAt(1).GetContainerType(), C::Egg);
}

TEST(SnapGrid, MatchesAreHighlightedOnTheirSlotsUntilCleared)
{
    BoardWorld w;
    w.Load({{0, T(2)}, {1, T(2)}, {2, T(3)}, {3, T(2, C::Egg)}});
    // The highlight colours the sprite of the slot, not that of the tile standing on it.
    auto colourOf = [&](int index)
    { return w.board->SnapPositions()[index]->GetComponent<Engine::SpriteRenderer>()->color(); };
    // A match needs another hatched tile of the same level. Slot 1 gives one for the tile in slot
    // 0, while the level 3 tile in slot 2 has no partner.
    EXPECT_TRUE(w.board->HasMatch(w.TileAt(0)));
    EXPECT_FALSE(w.board->HasMatch(w.TileAt(2)));

    w.board->HighlightMatches(w.TileAt(0));
    // The highlight is a loop, so the expected colour holds for this moment of it. Step length and
    // colour have to be changed together.
    w.harness->StepSeconds(0.5);
    EXPECT_EQ(colourOf(1), Engine::Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(colourOf(0), Engine::Color::white()); // not its own
    EXPECT_EQ(colourOf(2), Engine::Color::white()); // another level
    EXPECT_EQ(colourOf(3), Engine::Color::white()); // not hatched

    w.board->ClearHighlights();
    w.harness->StepSeconds(0.2);
    EXPECT_EQ(colourOf(1), Engine::Color::white());
    w.harness->StepSeconds(1.0);
    EXPECT_EQ(colourOf(1), Engine::Color::white()); // the loop is gone
}

TEST(SnapGrid, RemovingTakesTheFirstUnopenedEggAndIgnoresEmptySlots)
{
    BoardWorld w;
    w.Load({{0, T(2)}, {1, T(1, C::Egg)}, {3, T(2, C::Egg)}});
    const int requests = w.saveManager.saveRequests;
    // Slot 2 is empty, so the call must leave all three tiles in place.
    w.board->RemoveAt(2);
    EXPECT_EQ(w.board->TileCount(), 3);
    // Eggs go in slot order, first slot 1 and then slot 3. The hatched tile in slot 0 does not
    // qualify, so the third call finds nothing and returns false.
    EXPECT_TRUE(w.board->RemoveOneUnopened());
    EXPECT_EQ(w.board->Slots().count(1), 0u);
    EXPECT_TRUE(w.board->RemoveOneUnopened());
    EXPECT_FALSE(w.board->RemoveOneUnopened());
    // None of these removals asks for a save by itself.
    EXPECT_EQ(w.saveManager.saveRequests, requests);
    // Lets the destruction of the removed tiles take effect before the remaining ones are counted.
    w.harness->Step();
    EXPECT_EQ(w.board->TileCount(), 1);
}

} // namespace
} // namespace Zoravel::Game::Tests
