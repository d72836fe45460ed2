/*
 * Exercises the spawner button in a stepped world: its label, countdown, taps, intervals and tap
 * hand. Time advances only through the harness, and a simulated tap itself takes frames, so an
 * unpaused countdown also loses a little time with each tap. Tests needing exact values therefore
 * pause the button or fill the board, and the others compare with a tolerance.
 */
#include "board/spawning/TileSpawnProgress.h"

#include "board/spawning/SpawningFixture.test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Zoravel::Game::Tests
{
namespace
{

using C = ContainerType;
using Product = Kestrix::Data::PurchaseData::Id;

SpawningWorld WithButton()
{
    // Returned as a temporary, so it is built directly in the caller's variable. The fixture's
    // setup lambdas capture this, which a move to another address would leave pointing at the old
    // object.
    return SpawningWorld({.spawnerButton = true});
}

int Taps(const std::vector<std::string>& played)
{
    return static_cast<int>(std::count(played.begin(), played.end(), "tap"));
}

TEST(TileSpawnProgress, TheLabelCountsWholeSecondsUpToTheInterval)
{
    struct Case
    {
        float remaining;
        float interval;
        int label;
    };
    // 9.99 truncates to 9 and shows 10, while 10.0 would show 11 without the cap. Negative time
    // counts as zero and shows 1.
    const Case cases[] = {
        {3.5f, 5.0f, 4},   {0.2f, 5.0f, 1}, {10.0f, 10.0f, 10}, {9.99f, 10.0f, 10},
        {-0.5f, 10.0f, 1}, {0.0f, 1.0f, 1}, {4.99f, 10.0f, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileSpawnProgress::LabelSeconds(c.remaining, c.interval), c.label)
            << c.remaining << " of " << c.interval;
}

TEST(TileSpawnProgress, TheCountdownDropsABundleAtTheSeatNearestTheButtonAndStartsAgain)
{
    SpawningWorld s = WithButton();
    TileSpawnProgress& button = *s.button;
    s.w.harness->StepSeconds(5.0);
    EXPECT_NEAR(button.SpawnTimeRemaining, 5.0f, 0.05f);
    // Five of ten seconds remain, so the fill is 1 - 5/10.
    EXPECT_NEAR(button.ProgressBar->fillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(button.ProgressText->text(), "5");
    EXPECT_TRUE(button.Progress->activeSelf());
    EXPECT_FALSE(button.Full->activeSelf());
    EXPECT_EQ(s.w.board->TileCount(), 0);

    // The extra tenth carries the countdown past zero, so the bundle drops and only a few frames
    // come off the new ten seconds.
    s.w.harness->StepSeconds(5.1);
    ASSERT_EQ(s.w.board->TileCount(), 1);
    EXPECT_EQ(s.Tile(3), (std::pair{0, C::Egg})); // the slot closest below
    EXPECT_GT(button.SpawnTimeRemaining, 9.8f);
}

TEST(TileSpawnProgress, AFullBoardFreezesTheCountdownAndTapsOnlyCountUntilASeatFrees)
{
    SpawningWorld s = WithButton();
    TileSpawnProgress& button = *s.button;
    // Starting the countdown first makes the frozen value differ from a fresh interval, so an
    // unwanted restart would be noticed.
    s.w.harness->StepSeconds(2.0);
    s.w.Load({{0, {1, C::None}}, {1, {1, C::None}}, {2, {2, C::None}}, {3, {3, C::None}}});
    // One frame lets the button see the full board before the value is recorded.
    s.w.harness->Step();
    const float stood = button.SpawnTimeRemaining;

    s.w.harness->StepSeconds(3.0);
    s.TapButton();
    s.TapButton();
    EXPECT_EQ(button.SpawnTimeRemaining, stood);
    EXPECT_TRUE(button.Full->activeSelf());
    EXPECT_FALSE(button.Progress->activeSelf());
    EXPECT_EQ(s.w.saveManager.playerData.SpawnerTaps, 2);
    // A full board skips the pulse and the sound, though both taps were counted above.
    EXPECT_EQ(Taps(s.w.played), 0);

    s.w.board->RemoveAt(0);
    s.w.harness->StepSeconds(1.0);
    EXPECT_NEAR(button.SpawnTimeRemaining, stood - 1.0f, 0.05f);
    EXPECT_FALSE(button.Full->activeSelf());
    EXPECT_TRUE(button.Progress->activeSelf());
}

TEST(TileSpawnProgress, WhilePausedOnlyTapsShortenTheCountdownAndATapOnAnExpiredOneSpawns)
{
    SpawningWorld s = WithButton();
    TileSpawnProgress& button = *s.button;
    button.IsPaused = true;
    const float stood = button.SpawnTimeRemaining;
    // Longer than the whole interval, so a countdown that ignored the pause would have expired.
    s.w.harness->StepSeconds(12.0);
    EXPECT_EQ(button.SpawnTimeRemaining, stood);
    s.TapButton();
    // Exact equality holds because the frames spent on the tap subtract nothing while paused.
    EXPECT_EQ(button.SpawnTimeRemaining, stood - 1.0f);
    EXPECT_EQ(Taps(s.w.played), 1);

    button.SpawnTimeRemaining = 0.0f;
    // Even an expired countdown drops nothing by itself during a pause; the tap below does it.
    s.w.harness->StepSeconds(1.0);
    EXPECT_EQ(s.w.board->TileCount(), 0);
    s.TapButton();
    EXPECT_EQ(s.w.board->TileCount(), 1);
    EXPECT_EQ(button.SpawnTimeRemaining, 10.0f);
}

TEST(TileSpawnProgress, FiveQuickTapsTakeFiveSecondsOffAndEachPulsesTheButton)
{
    SpawningWorld s = WithButton();
    TileSpawnProgress& button = *s.button;
    const Engine::Vector3 scale = button.transform().localScale();
    const float before = button.SpawnTimeRemaining;
    for (int i = 0; i < 5; ++i)
        s.TapButton();
    // Five seconds, and the ten frames the taps took.
    EXPECT_NEAR(button.SpawnTimeRemaining, before - 5.0f - 10.0f / 60.0f, 0.001f);
    // About 4.83 seconds remain, which truncates to 4 and shows as 5.
    EXPECT_EQ(button.ProgressText->text(), "5");
    EXPECT_EQ(Taps(s.w.played), 5);
    EXPECT_THAT(s.w.vibration.played, ::testing::Contains(Kestrix::Util::VibrationType::HapticImpactLight));
    // A pulse grows for 0.1 seconds and shrinks for 0.1, so 0.3 outlasts the last one. A pulse
    // that started from an already grown scale would not end at the original size.
    s.w.harness->StepSeconds(0.3);
    EXPECT_EQ(button.transform().localScale(), scale);
}

TEST(TileSpawnProgress, TheIntervalIsTenSecondsFiveWithFasterBundlesAndOneWithOneTapBundles)
{
    SpawningWorld s = WithButton();
    TileSpawnProgress& button = *s.button;
    EXPECT_EQ(button.SpawnInterval(), 10.0f);
    s.w.saveManager.settings.MarkAsPurchased(Product::FasterBundles);
    // Set by hand because buying the product does not shorten a countdown already running.
    button.SpawnTimeRemaining = 3.5f;
    s.TapButton();
    EXPECT_EQ(button.SpawnInterval(), 5.0f);
    EXPECT_EQ(button.ProgressText->text(), "3"); // 2.5 left after the tap
    s.w.debug.OneTapBundles = true;
    s.w.harness->Step();
    EXPECT_EQ(button.SpawnInterval(), 1.0f);
}

TEST(TileSpawnProgress, TheTapHandShowsAfterTheThresholdWithoutTapsOrWhenTheTutorialAsks)
{
    SpawningWorld s = WithButton();
    TileSpawnProgress& button = *s.button;
    button.IsPaused = true; // no bundles meanwhile
    s.w.harness->StepSeconds(6.0);
    EXPECT_FALSE(button.TapHand->activeSelf()); // not while paused
    // The wait has already passed the threshold, so lifting the pause is all the hand needs to
    // appear.
    button.IsPaused = false;
    s.w.harness->Step();
    EXPECT_TRUE(button.TapHand->activeSelf());
    // The tap sets the time since the last tap back to zero, which hides the hand again.
    s.TapButton();
    EXPECT_FALSE(button.TapHand->activeSelf());
    button.IsPaused = true;
    // The forced hand overrides both conditions that would hide it here, the pause and the recent
    // tap.
    button.ForceTutorialHand = true;
    s.w.harness->Step();
    EXPECT_TRUE(button.TapHand->activeSelf());
}

} // namespace
} // namespace Zoravel::Game::Tests
