/*
 * Plays the network's side of a ScriptedUnit by hand and checks the states, signals, analytics
 * events and counts that follow. Nothing moves by itself: time passes through Tick, and a load
 * requested by a reset waits in the probe until RunLoad, which is why a unit that was just reset
 * is seen in state None. Most tests start from Loading or Loaded, feed in callbacks, then compare
 * what the unit asked of the network with what the listeners heard.
 */
#include "monetisation/ads/AdPlacementInstance.h"

#include "monetisation/ads/AdTestKit.test.h"
#include "platform/engine/LogType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kestrix::Util::Ads::Mediation
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using State = Mediation::AdPlacementState;

using Testing::ScriptedUnit;

class AdPlacementInstanceTest : public ::testing::Test, protected Testing::AdUnitFixture
{
protected:
    // Without this subscription the load requests would reach nobody, and RunLoad would find
    // nothing to run.
    AdPlacementInstanceTest() { probe.CollectLoads(); }

    // A unit that was reset and given its first load slot.
    ScriptedUnit& Loading(AdType type = AdType::Rewarded)
    {
        // Waiting actions point at the unit that is about to be replaced, so they are dropped
        // before they could run on a destroyed object.
        probe.loads.clear();
        unit = std::make_unique<ScriptedUnit>(type, Dependencies());
        unit->Reset();
        EXPECT_TRUE(probe.RunLoad());
        EXPECT_EQ(unit->AdPlacementState(), State::Preloading);
        return *unit;
    }
    ScriptedUnit& Loaded(AdType type = AdType::Rewarded)
    {
        ScriptedUnit& loading = Loading(type);
        // AdLoaded doesn't look at this flag, but ShowAd does: without it a show would be dropped.
        loading.ready = true;
        loading.AdLoaded();
        return loading;
    }
    void Tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            unit->Tick();
    }
    // Fails the load in flight and returns the back-off it scheduled, then lets it run out into
    // the next load.
    int FailAndReload(AdErrorState error = AdErrorState::Internal)
    {
        unit->AdFailedToLoad(error, "-1");
        EXPECT_EQ(unit->AdPlacementState(), State::ScheduledReload);
        const int backOff = unit->ReloadTicks();
        // The count starts at 0 when the reload is scheduled and the reload fires on reaching the
        // back-off, so exactly this many ticks are enough.
        Tick(backOff);
        EXPECT_EQ(unit->AdPlacementState(), State::None) << "the back-off ran out";
        EXPECT_TRUE(probe.RunLoad());
        return backOff;
    }

    // Declared in the derived class, so it is destroyed before the probe, analytics and flags of
    // the base that it refers to.
    std::unique_ptr<ScriptedUnit> unit;
};

TEST_F(AdPlacementInstanceTest, FailedLoadsBackOffByDoublingUpToTheCapAndASuccessStartsAgain)
{
    Loading();
    std::vector<int> backOffs;
    for (int i = 0; i < 9; ++i)
        backOffs.push_back(FailAndReload());
    // The factor runs 2, 4, 8 up to 128, times 30 ticks. The eighth failure has 256, whose 7680
    // ticks are cut to 5000, and the ninth repeats it.
    EXPECT_EQ(backOffs, (std::vector<int>{60, 120, 240, 480, 960, 1920, 3840, 5000, 5000}));

    unit->ready = true;
    unit->AdLoaded();
    EXPECT_EQ(unit->ReloadTickCount(), AdPlacementInstance::RetryMinTime);
    // Reset alone keeps the factor, so the 60 expected below comes from the successful load before
    // it.
    unit->Reset();
    probe.RunLoad();
    EXPECT_EQ(FailAndReload(), 60) << "a success in between starts the back-off again";
}

TEST_F(AdPlacementInstanceTest, AHundredFailuresInARowWaitTheCapWithoutOverflow)
{
    Loading();
    int last = 0;
    for (int i = 0; i < 100; ++i)
    {
        unit->AdFailedToLoad(AdErrorState::NetworkError, "-102");
        last = unit->ReloadTicks();
        ASSERT_GT(last, 0) << "failure " << i + 1;
        ASSERT_LE(last, AdPlacementInstance::RetryTimeMax) << "failure " << i + 1;
        Tick(last);
        probe.RunLoad();
    }
    EXPECT_EQ(last, 5000);
    // Seven failures below the cap double 2 to 256; from the eighth on the wait is capped and the
    // factor is left alone.
    EXPECT_EQ(unit->ReloadTickCount(), 256.0f) << "the factor stopped growing at the cap";
    // One request comes from Loading and one from the reload after each of the 100 failures.
    EXPECT_EQ(unit->Stats().requests, 101);
    EXPECT_EQ(unit->Stats().loadFail_other, 100);
}

TEST_F(AdPlacementInstanceTest, AFailureWhileAReloadIsScheduledLeavesThatReloadAsItIs)
{
    Loading();
    unit->AdFailedToLoad(AdErrorState::NetworkError, "-102");
    Tick(20);
    unit->AdFailedToLoad(AdErrorState::NetworkError, "-102");
    EXPECT_EQ(unit->AdPlacementState(), State::ScheduledReload);
    EXPECT_EQ(unit->ReloadTicks(), 60);
    // 20 of the 60 ticks had passed when the second failure came, and it restarted neither the
    // count nor the wait.
    EXPECT_EQ(unit->GetRetryTicksLeft(), 40);
    EXPECT_EQ(unit->ReloadTickCount(), 4.0f) << "the factor did not grow again";
    EXPECT_EQ(unit->Stats().loadFail_other, 2) << "still counted";
    Tick(40);
    EXPECT_EQ(unit->AdPlacementState(), State::None) << "reloads when it was due";
    EXPECT_EQ(probe.loads.size(), 1u);
}

TEST_F(AdPlacementInstanceTest, LoadErrorsAreReportedWithTheirRawCodeButANoFillOnlyCounts)
{
    Loading();
    unit->AdFailedToLoad(AdErrorState::NoFill, "204");
    // A no-fill sends no event but still schedules a reload, which the 60 ticks below run out.
    EXPECT_THAT(analytics.events, IsEmpty());
    EXPECT_EQ(unit->Stats().loadFail_nofill, 1);

    Tick(60);
    probe.RunLoad();
    unit->AdFailedToLoad(AdErrorState::NoConnection, "-103");
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Rewarded_LoadError");
    // The order matters in this comparison: raw is set before LogEvent adds the others. The type
    // is None because a load belongs to no placement yet.
    EXPECT_EQ(analytics.events[0].parameters, (Analytics::AnalyticsParameters{{"raw", "-103"},
                                                                               {"mediation_class", "Net"},
                                                                               {"message", "NoConnection"},
                                                                               {"tier", "Standard"},
                                                                               {"type", "None"}}));
    EXPECT_EQ(unit->ErrorState(), AdErrorState::None) << "cleared once reported";
    EXPECT_EQ(unit->Stats().loadFail_other, 1);
}

TEST_F(AdPlacementInstanceTest, TheDebugFlagsFailEveryLoadAndEveryShow)
{
    // Loading still reaches Preloading with the flag on, since the flag acts when the network
    // reports success.
    debugSettings.AlwaysFailAdLoading = true;
    Loading();
    unit->ready = true;
    unit->AdLoaded();
    EXPECT_EQ(unit->AdPlacementState(), State::ScheduledReload);
    EXPECT_EQ(unit->ReloadTicks(), 60);
    Tick(60);
    probe.RunLoad();
    unit->AdLoaded();
    EXPECT_EQ(unit->ReloadTicks(), 120) << "the back-off grows as for real failures";
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].parameters[0], (std::pair<std::string, std::string>{"raw", "Debug Load Fail"}));
    // Index 2 is the message, after raw and the mediation class.
    EXPECT_EQ(analytics.events[0].parameters[2], (std::pair<std::string, std::string>{"message", "Internal"}));
    EXPECT_EQ(unit->Stats().loaded, 0);

    debugSettings.AlwaysFailAdLoading = false;
    debugSettings.AlwaysFailAdImpressions = true;
    analytics.events.clear();
    // Makes a new unit with its own back-off and counts. The list of heard signals is still empty
    // here, as failed loads send none of those it records.
    Loaded().ShowAd(AdPlacementType::FreePlatform);
    // The flag is checked before ShowAdInner, so the network is never asked to show.
    EXPECT_THAT(unit->asked, ::testing::Not(::testing::Contains("show")));
    EXPECT_THAT(probe.heard, ElementsAre("AdFailedToShow Rewarded FreePlatform", "VideoCompleted FreePlatform Internal"));
    EXPECT_EQ(analytics.events.at(0).parameters.at(0).second, "Debug Show Fail");
}

TEST_F(AdPlacementInstanceTest, AWatchedRewardedAdvertAnswersTwiceAndReportsEachStep)
{
    Loaded().ShowAd(AdPlacementType::GiftUpgrade);
    EXPECT_THAT(unit->asked, ElementsAre("reset", "load", "show"));
    unit->AdImpression();
    unit->UserClicked();
    unit->AdRewarded();
    EXPECT_EQ(unit->AdPlacementState(), State::Completed);
    unit->UserClosed();
    // The reward sends the granted answer and the close sends a second one without a grant, so a
    // listener that pays out has to look at the flag.
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted GiftUpgrade None granted", "VideoCompleted GiftUpgrade None"));
    EXPECT_THAT(EventNames(), ElementsAre("Rewarded_Impression", "Rewarded_Click", "Rewarded_Reward", "Rewarded_Completed"));
    // These events carry no raw entry because errors fill a dictionary of their own.
    for (const auto& event : analytics.events)
        EXPECT_EQ(event.parameters, (Analytics::AnalyticsParameters{{"mediation_class", "Net"},
                                                                     {"message", ""},
                                                                     {"tier", "Standard"},
                                                                     {"type", "GiftUpgrade"}}))
            << event.name;
    EXPECT_EQ(unit->AdPlacementState(), State::None) << "reset after the close";
    EXPECT_EQ(probe.loads.size(), 1u) << "and asks for its next load";
    EXPECT_EQ(unit->Stats().shown, 1);
    EXPECT_EQ(unit->Stats().completed, 1);
}

TEST_F(AdPlacementInstanceTest, TheLoadWatchdogTakesAReadyNetworkAsLoaded)
{
    Loading().ready = true;
    Tick(10);
    EXPECT_EQ(unit->AdPlacementState(), State::Preloading) << "ready for 10 ticks";
    // The watchdog needs more than 10 ticks both in Preloading and with the network ready; the
    // eleventh tick meets both.
    Tick(1);
    EXPECT_EQ(unit->AdPlacementState(), State::Loaded);
    EXPECT_EQ(unit->Stats().loaded, 1);
}

TEST_F(AdPlacementInstanceTest, TheCloseWatchdogClosesARewardWhoseCloseNeverCame)
{
    Loaded().ShowAd(AdPlacementType::MegaDrop);
    unit->AdRewarded();
    // The count starts at the reward and must exceed 100, so the answer heard so far is the grant
    // alone and tick 101 brings the close.
    Tick(100);
    EXPECT_EQ(probe.completions.size(), 1u);
    Tick(1);
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted MegaDrop None granted", "VideoCompleted MegaDrop None"));
    EXPECT_EQ(unit->AdPlacementState(), State::None);
}

TEST_F(AdPlacementInstanceTest, ACloseAfterTheWatchdogClosedTheShowIsLoggedAndIgnored)
{
    Loaded().ShowAd(AdPlacementType::MegaDrop);
    unit->AdRewarded();
    Tick(101);
    // Puts the unit into its next load, where a late close wrongly accepted would reset it and
    // lose that load.
    probe.RunLoad();
    ASSERT_EQ(unit->AdPlacementState(), State::Preloading) << "loading again";
    unit->UserClosed();
    EXPECT_EQ(probe.completions.size(), 2u) << "no third answer";
    EXPECT_EQ(unit->AdPlacementState(), State::Preloading) << "the new load goes on";
    EXPECT_EQ(unit->Stats().completed, 1);
    // The text still names MegaDrop because a reset keeps the last placement.
    EXPECT_THAT(harness.Messages(Engine::LogType::Log),
                ::testing::Contains("AdInstance-Rewarded_MegaDrop_Standard:Preloading: a close with no show under way "
                                    "is ignored"));
}

TEST_F(AdPlacementInstanceTest, AShowInAWrongStateIsDroppedWithoutAnAnswer)
{
    // Covers both refusals: first the unit is still preloading, then it is Loaded but the network
    // no longer reports ready.
    Loading().ShowAd(AdPlacementType::FreePlatform);
    unit->ready = true;
    unit->AdLoaded();
    unit->ready = false;
    unit->ShowAd(AdPlacementType::FreePlatform);
    EXPECT_THAT(unit->asked, ElementsAre("reset", "load"));
    EXPECT_THAT(probe.heard, IsEmpty());
    EXPECT_EQ(unit->Stats().shown, 0);
}

TEST_F(AdPlacementInstanceTest, AShowFailureFailsTheShowAnswersTheFeatureAndLoadsAgain)
{
    Loaded(AdType::Interstitial).ShowAd(AdPlacementType::LevelUpInterstitial);
    unit->AdFailedToDisplay(AdErrorState::ExpiredAd, "-5601");
    EXPECT_THAT(probe.heard, ElementsAre("AdFailedToShow Interstitial LevelUpInterstitial",
                                         "VideoCompleted LevelUpInterstitial ExpiredAd"));
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Interstitial_ShowError");
    EXPECT_EQ(analytics.events[0].parameters, (Analytics::AnalyticsParameters{{"raw", "-5601"},
                                                                               {"mediation_class", "Net"},
                                                                               {"message", "ExpiredAd"},
                                                                               {"tier", "Standard"},
                                                                               {"type", "LevelUpInterstitial"}}));
    EXPECT_EQ(unit->Stats().showFail, 1);
    EXPECT_EQ(unit->AdPlacementState(), State::None);
    // The load is requested with no ticks in between, as a failed show doesn't back off.
    EXPECT_EQ(probe.loads.size(), 1u);
    // The failure already ended the show and sent its answer, so a close that follows must not
    // send another.
    unit->UserClosed();
    EXPECT_EQ(probe.completions.size(), 1u) << "a close after the failure is ignored";
}

TEST_F(AdPlacementInstanceTest, ABannerImpressionTellsItsHeightAndAHiddenBannerLoadsAgain)
{
    Loaded(AdType::Banner).ShowAd(AdPlacementType::TopBanner);
    unit->AdImpression();
    EXPECT_THAT(probe.heights, ElementsAre(100.0f));
    EXPECT_THAT(EventNames(), ElementsAre("Banner_Impression"));
    unit->HideAd();
    // The network hides the banner before it is reset, and the reset then queues the next load.
    EXPECT_THAT(unit->asked, ElementsAre("reset", "load", "show", "hide", "reset"));
    EXPECT_EQ(probe.loads.size(), 1u);
}

TEST_F(AdPlacementInstanceTest, ADestroyedUnitIgnoresTicksAndItsQueuedLoad)
{
    Loaded(AdType::Interstitial);
    // Leaves a load waiting in the probe, so that the unit is destroyed with its action still
    // queued.
    unit->Reset();
    unit->DestroyInstance();
    EXPECT_EQ(unit->AdPlacementState(), State::Destroyed);
    probe.RunLoad();
    // 200 ticks is longer than either watchdog's limit, so neither acts on a destroyed unit.
    Tick(200);
    EXPECT_EQ(unit->AdPlacementState(), State::Destroyed);
    // The queued action did run, but LoadAd returned before asking the network or counting a
    // request.
    EXPECT_THAT(unit->asked, ElementsAre("reset", "load", "reset", "destroy"));
    EXPECT_EQ(unit->Stats().requests, 1);
}

TEST_F(AdPlacementInstanceTest, TheUnitsTextNamesItsTypePlacementTierAndState)
{
    Loaded(AdType::Interstitial).ShowAd(AdPlacementType::SwitchBiomeInterstitial);
    // The state reads Loaded during a show, since ShowAd changes the placement but not the state.
    EXPECT_EQ(unit->ToString(), "AdInstance-Interstitial_SwitchBiomeInterstitial_Standard:Loaded");
    EXPECT_TRUE(unit->ImpressionsValidIfHasMTX(true));
    // The false argument makes a unit that purchases rule out: it is refused for a player who has
    // one and allowed for a player without.
    EXPECT_FALSE(ScriptedUnit(AdType::Banner, Dependencies(), false).ImpressionsValidIfHasMTX(true));
    EXPECT_TRUE(ScriptedUnit(AdType::Banner, Dependencies(), false).ImpressionsValidIfHasMTX(false));
}

} // namespace
} // namespace Kestrix::Util::Ads::Mediation
