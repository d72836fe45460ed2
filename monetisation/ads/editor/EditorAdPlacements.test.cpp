/*
 * Drives simulated ad units through load, show and completion, on a stepped clock of 60 frames a
 * second with random draws the test chooses. A test makes a unit, calls Reset, lets the probe run
 * the load request this leads to, then steps frames until the unit's timers end. Results are read
 * from the unit's state, the completions the probe heard and the recorded analytics events. The
 * last test uses a seeded generator instead, to check the share of failures over many loads.
 */
#include "monetisation/ads/editor/EditorAdPlacementInstanceFactory.h"

#include "monetisation/ads/AdTestKit.test.h"
#include "platform/testing/ScriptedRandomSource.h"
#include "platform/timer/TimerManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kestrix::Util::Ads::Mediation
{
namespace
{

using State = Mediation::AdPlacementState;
using ::testing::ElementsAre;

class EditorAdPlacementsTest : public ::testing::Test, protected Testing::AdUnitFixture
{
protected:
    // Load requests are collected instead of run, so each test starts a load itself with
    // probe.RunLoad().
    EditorAdPlacementsTest() { probe.CollectLoads(); }

    // Ticks the unit once a frame for the seconds.
    void Run(IAdPlacementInstance& unit, double seconds)
    {
        // Adding a half rounds to the nearest frame: 0.95 s gives 57 frames, and 1.0 / 60.0 gives
        // exactly one.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
        {
            // The clock moves first, so an action queued by a timer in this step is replayed by
            // the Tick of the same frame.
            harness.Step();
            unit.Tick();
        }
    }

    // Declared before the factory, which keeps references to the random source and the timers.
    Engine::Testing::ScriptedRandomSource random;
    Timers::TimerManager timers{harness.runtime()};
    EditorAdPlacementInstanceFactory factory{analytics, debugSettings, probe.bus, eventNames,
                                             timers,    random,        harness.runtime().time()};
};

TEST_F(EditorAdPlacementsTest, ALoadTakesItsDrawnTimeAndFailsWhenTheSecondDrawReachesTheFailChance)
{
    // The first draw sets the time, the second the outcome: r1 = 0.25 gives 0.5 + 0.25 = 0.75 s.
    // The pair 0.6499 and 0.65 sits on either side of the limit and shows that the limit itself
    // fails.
    const struct
    {
        double r1;
        double r2;
        double seconds; // 0.5 + r1 x 1.0
        bool fails;
    } cases[] = {{0.0, 0.0, 0.5, false}, {0.5, 0.6499, 1.0, false}, {1.0 - 1e-9, 0.65, 1.5, true}, {0.25, 0.99, 0.75, true}};
    for (const auto& c : cases)
    {
        random.Add({c.r1, c.r2});
        auto unit = factory.CreateRewarded(AdType::Rewarded, AdValueTier::Standard, "editor-r");
        unit->Reset();
        probe.RunLoad();
        // Stops three frames short of the load time, and the next Run goes about three frames past
        // it, so the change of state must fall between the two checks.
        Run(*unit, c.seconds - 0.05);
        EXPECT_EQ(unit->AdPlacementState(), State::Preloading) << c.r1;
        Run(*unit, 0.1);
        EXPECT_EQ(unit->AdPlacementState(), c.fails ? State::ScheduledReload : State::Loaded) << c.r1 << " " << c.r2;
        EXPECT_EQ(unit->IsLoaded(), !c.fails);
    }
    EXPECT_EQ(random.drawn(), 8u) << "two draws a load";
    // Only the two failing cases record an event; a successful load records none.
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].parameters, (Analytics::AnalyticsParameters{{"raw", "Editor Debug Failed"},
                                                                               {"mediation_class", "editor"},
                                                                               {"message", "Internal"},
                                                                               {"tier", "Standard"},
                                                                               {"type", "None"}}));
}

TEST_F(EditorAdPlacementsTest, AnInterstitialCompletesASecondAfterItsShowWithoutAReward)
{
    random.Add({0.0, 0.0});
    auto unit = factory.CreateInterstitial(AdType::Interstitial, AdValueTier::Standard, "editor-i");
    EXPECT_FALSE(unit->ValidWithMTX());
    unit->Reset();
    probe.RunLoad();
    // With both draws at 0 the load takes 0.5 s and succeeds, so 0.6 s is enough.
    Run(*unit, 0.6);
    unit->ShowAd(AdPlacementType::LevelUpInterstitial);
    EXPECT_THAT(EventNames(), ElementsAre("Interstitial_Impression"));
    // 57 frames are short of the one-second show; the six after them bring it to 1.05 s.
    Run(*unit, 0.95);
    EXPECT_TRUE(probe.completions.empty());
    Run(*unit, 0.1);
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted LevelUpInterstitial None"));
}

TEST_F(EditorAdPlacementsTest, ARewardedAdvertGrantsAfterTwoAndAHalfSecondsAndTheWatchdogClosesIt)
{
    random.Add({0.0, 0.0});
    auto unit = factory.CreateRewarded(AdType::Rewarded, AdValueTier::Standard, "editor-r");
    EXPECT_TRUE(unit->ValidWithMTX());
    unit->Reset();
    probe.RunLoad();
    Run(*unit, 0.6);
    unit->ShowAd(AdPlacementType::DoubleButterflyBonus);
    int frames = 0;
    // The limit of 1000 frames makes a completion that never comes fail the checks below instead
    // of hanging the test.
    while (probe.completions.empty() && frames < 1000)
    {
        Run(*unit, 1.0 / 60.0);
        ++frames;
    }
    EXPECT_NEAR(frames, 150, 1) << "two and a half seconds";
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted DoubleButterflyBonus None granted"));
    frames = 0;
    while (probe.completions.size() == 1 && frames < 1000)
    {
        Run(*unit, 1.0 / 60.0);
        ++frames;
    }
    EXPECT_EQ(frames, 100) << "no close follows by itself: the watchdog's, 101 ticks from the reward's";
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted DoubleButterflyBonus None granted",
                                         "VideoCompleted DoubleButterflyBonus None"));
}

TEST_F(EditorAdPlacementsTest, AboutAThirdOfManySeededLoadsFail)
{
    // A fixed seed gives the same draws on each run, so the result is repeatable.
    Engine::RandomSource seeded(7);
    EditorAdPlacementInstanceFactory seededFactory{analytics, debugSettings, probe.bus, eventNames,
                                                   timers,    seeded,        harness.runtime().time()};
    auto unit = seededFactory.CreateBanner(AdType::Banner, AdValueTier::Standard, "editor-b");
    EXPECT_FALSE(unit->ValidWithMTX());
    int fails = 0;
    for (int load = 0; load < 400; ++load)
    {
        unit->Reset();
        probe.RunLoad();
        // Longer than the longest load of 1.5 s, so each load has ended, one way or the other,
        // when its state is read.
        Run(*unit, 1.55);
        fails += unit->AdPlacementState() == State::ScheduledReload ? 1 : 0;
    }
    // The expected share is 1 - 0.65 = 0.35; the tolerance accepts roughly 112 to 168 failures in
    // 400.
    EXPECT_NEAR(fails / 400.0, 0.35, 0.07);
}

} // namespace
} // namespace Kestrix::Util::Ads::Mediation
