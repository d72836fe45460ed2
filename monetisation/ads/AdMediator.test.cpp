/*
 * Drives the real mediator through signals, lifecycle events and ticks, with scripted units in
 * place of the SDK's. A test usually calls Start and LoadAll, fires a request, and then plays the
 * network's part on a unit by calling its callbacks. The results are read from what each unit was
 * asked to do, the signals the probe heard, the analytics events and the log. Ticks and game time
 * are separate: Tick advances the mediator only, Wait moves the clock that the pause rules use.
 */
#include "monetisation/ads/AdMediator.h"

#include "core/save/CoreSettings.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "core/testing/RecordingRecordSaveManager.h"
#include "core/util/ads/IAdSdkData.h"
#include "core/util/ads/IAdSdkPlacementFactory.h"
#include "monetisation/ads/AdTestKit.test.h"
#include "platform/engine/LogType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Kestrix::Util::Ads::Mediation
{
namespace
{

using State = Mediation::AdPlacementState;
using Testing::ScriptedUnit;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Testing::FakeSdkData;
using Testing::ScriptedFactory;

// The fixture's default SDK data lists one standard unit of each type: b1, i1 and r1. A test that
// needs other units replaces sdk.map before Start, because the units are made when the SDK's start
// signal arrives.
class AdMediatorTest : public Util::Tests::ServerSettingsFixture
{
protected:
    ScriptedUnit& Unit(const std::string& id) { return *factory.units.at(id); }

    // Consent, then the SDK's start, then the 15 ticks the mediator waits at first.
    void Start()
    {
        mediator.ConsentGranted();
        probe.bus.Fire(AdSignals::AdSDKInited{});
        // These ticks only use up the delay, so the first loads are still queued when Start
        // returns.
        Tick(AdMediator::PauseTickDelay);
    }
    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            mediator.Tick();
    }
    // Ticks until every queued load ran; the units' networks then fill.
    void LoadAll()
    {
        // Three loads at the default interval take 93 ticks; the limit of 1000 ends the loop if
        // the queue does not empty.
        for (int i = 0; i < 1000 && mediator.QueuedLoads() > 0; ++i)
            Tick();
        // Only units waiting for their network are filled, so destroyed units and those already
        // loaded are left as they are.
        for (auto& [id, unit] : factory.units)
            if (unit->AdPlacementState() == State::Preloading)
            {
                unit->ready = true;
                unit->AdLoaded();
            }
        // The mediator learns of the new state in its own Tick, so AdAvailable needs one more.
        Tick();
    }
    int Loads(const std::string& id)
    {
        // Counts how often the unit was really told to load, as opposed to how often it queued a
        // request.
        return static_cast<int>(std::count(Unit(id).asked.begin(), Unit(id).asked.end(), "load"));
    }
    // Game time passes, as frames do.
    void Wait(double seconds) { harness.StepSeconds(seconds); }

    // The mediator holds references to the objects declared above it, so it comes last: it is
    // built after them and destroyed before them.
    Zoravel::Debugging::DebugSettings debugSettings;
    AdEventNameOverride eventNames;
    Testing::AdSignalsProbe probe;
    Kestrix::Testing::RecordingRecordSaveManager<SaveData::CoreSettings> coreSettings;
    FakeSdkData sdk;
    ScriptedFactory factory{{analytics, debugSettings, probe.bus, eventNames, harness.runtime().time()}};
    AdMediator mediator{sdk, factory, coreSettings, probe.bus, lifecycle, analytics, *settings,
                        harness.runtime().time()};
};

// Covers the two idle stages. Without consent the mediator has no subscriptions, so even the SDK's
// start signal goes unheard; with consent but no start signal it listens but has no units.
TEST_F(AdMediatorTest, BeforeConsentAndBeforeTheSdkStartsNothingIsAvailableAndShowsAreDropped)
{
    probe.bus.Fire(AdSignals::ShowRewardedVideo{AdPlacementType::FreePlatform});
    probe.bus.Fire(AdSignals::AdSDKInited{});
    Tick(100);
    EXPECT_TRUE(factory.units.empty()) << "not listening before consent";
    EXPECT_EQ(sdk.initCalls, 0);
    // The load times still hold their lowest value here, not the 0 that consent writes.
    EXPECT_FALSE(mediator.IsPredictedSpender());

    mediator.ConsentGranted();
    EXPECT_EQ(sdk.initCalls, 1);
    EXPECT_TRUE(mediator.IsPredictedSpender()) << "from consent until an interstitial is seen loaded";
    probe.bus.Fire(AdSignals::ShowRewardedVideo{AdPlacementType::FreePlatform});
    Tick(100);
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded})
        EXPECT_FALSE(mediator.AdAvailable(type));
    EXPECT_THAT(probe.completions, IsEmpty()) << "a rewarded refusal stays silent";
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), Contains("AdMediator initialize"));
}

TEST_F(AdMediatorTest, UnitsLoadOneAtATimeAndTheLoadedOnesAreAvailable)
{
    Start();
    ASSERT_EQ(mediator.GetInstances().size(), 3u);
    // The 15 ticks of Start were all spent on the delay, so none of the three requests has run
    // yet.
    EXPECT_EQ(mediator.QueuedLoads(), 3u) << "each unit asked for its first load";
    LoadAll();
    for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded})
        EXPECT_TRUE(mediator.AdAvailable(type)) << Engine::EnumToString(type);
    EXPECT_FALSE(mediator.IsPredictedSpender());

    // The failure takes the unit out of the Loaded state, and the following tick rebuilds
    // availability without it.
    Unit("r1").ready = false;
    Unit("r1").AdFailedToLoad(AdErrorState::NoFill, "204");
    Tick();
    EXPECT_FALSE(mediator.AdAvailable(AdType::Rewarded)) << "waiting for a reload";
}

TEST_F(AdMediatorTest, QueuedLoadsArePacedByTheLoadInterval)
{
    // Start is not used here, because the 15 ticks of the delay have to be counted as well.
    mediator.ConsentGranted();
    probe.bus.Fire(AdSignals::AdSDKInited{});
    std::vector<std::pair<std::string, int>> loads;
    std::map<std::string, int> seen;
    // Notes the tick on which a unit's load count rises, which gives the order and the spacing of
    // the loads in one list.
    const auto TickAndNote = [&](int tick)
    {
        Tick();
        for (const char* id : {"b1", "i1", "r1"})
            if (Loads(id) > seen[id])
            {
                seen[id] = Loads(id);
                loads.emplace_back(id, tick);
            }
    };
    for (int tick = 1; tick <= 15 + 100; ++tick)
        TickAndNote(tick);
    // The count must exceed 30, so it takes 31 ticks to reach the first load and 31 more for each
    // of the next: 31, 62 and 93 after the delay.
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, int>>{{"b1", 15 + 31}, {"i1", 15 + 62}, {"r1", 15 + 93}}))
        << "after the first 15 ticks, the first load waits for the 31st tick";

    loads.clear();
    // The last load ran 7 ticks before the loop ended, so the count now stands at 47. That is why
    // b1 loads on the very first tick below, while i1 and r1 again wait 31 ticks each.
    Tick(40); // a quiet spell of more than the interval
    for (const char* id : {"b1", "i1", "r1"})
        Unit(id).Reset();
    for (int tick = 1; tick <= 70; ++tick)
        TickAndNote(tick);
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, int>>{{"b1", 1}, {"i1", 32}, {"r1", 63}}));

    // A remote interval takes over at the next settings update.
    remoteConfig.SetServerValue("AdMeiationLoadInterval", "5");
    FetchAndActivate();
    loads.clear();
    Tick(10);
    for (const char* id : {"b1", "i1"})
        Unit(id).Reset();
    for (int tick = 1; tick <= 10; ++tick)
        TickAndNote(tick);
    // With an interval of 5 the loads are 6 ticks apart. The count was already past 5, so b1 runs
    // on tick 1 and i1 on tick 7.
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, int>>{{"b1", 1}, {"i1", 7}}));
}

TEST_F(AdMediatorTest, APauseOrARegainedFocusHoldsTheUnitsFor15Ticks)
{
    Start();
    LoadAll();
    // A failed load starts the unit's retry countdown, which falls by one with each unit tick and
    // so shows whether the mediator passed its tick on.
    Unit("r1").AdFailedToLoad(AdErrorState::NetworkError, "-102");
    const int left = Unit("r1").GetRetryTicksLeft();
    lifecycle.paused.Invoke(true);
    // The return restarts the delay rather than adding to it, so 15 ticks are held in total, not
    // 30.
    lifecycle.paused.Invoke(false);
    Tick(15);
    EXPECT_EQ(Unit("r1").GetRetryTicksLeft(), left) << "not ticked";
    Tick();
    EXPECT_EQ(Unit("r1").GetRetryTicksLeft(), left - 1);

    lifecycle.didFocus.Invoke(false);
    Tick();
    EXPECT_EQ(Unit("r1").GetRetryTicksLeft(), left - 2) << "losing the focus holds nothing";
    lifecycle.didFocus.Invoke(true);
    // Again the whole delay passes without a unit tick, so the countdown stays where it was.
    Tick(15);
    EXPECT_EQ(Unit("r1").GetRetryTicksLeft(), left - 2);
}

TEST_F(AdMediatorTest, TheBestLoadedUnitOfTheTypeIsShownHighestTierFirstTiesInListOrder)
{
    // The rewarded tiers are listed lowest first, so the expected order can only come from the
    // mediator's sort.
    sdk.map = {{AdType::Rewarded,
                {{AdValueTier::Backfill, "back"}, {AdValueTier::Standard, "std"}, {AdValueTier::High, "high"}}},
               {AdType::Interstitial, {{AdValueTier::High, "int-high"}}}};
    Start();
    std::vector<std::string> order;
    for (const auto& instance : mediator.GetInstances())
        order.push_back(Engine::EnumToString(instance->Type()) + " " + Engine::EnumToString(instance->Value()));
    // The two High units tie, and the stable sort leaves them in the order in which they were
    // made.
    EXPECT_THAT(order, ElementsAre("Interstitial High", "Rewarded High", "Rewarded Standard", "Rewarded Backfill"));
    LoadAll();

    // With the highest rewarded unit out, the choice must fall to the next tier and stay within
    // the type, although an interstitial of a higher tier is loaded.
    Unit("high").AdFailedToLoad(AdErrorState::NoFill, "204");
    Tick();
    probe.bus.Fire(AdSignals::ShowRewardedVideo{AdPlacementType::GiftUpgrade});
    EXPECT_THAT(Unit("std").asked, Contains("show"));
    EXPECT_THAT(Unit("back").asked, ::testing::Not(Contains("show")));
    EXPECT_THAT(Unit("int-high").asked, ::testing::Not(Contains("show")));
}

TEST_F(AdMediatorTest, ASecondInterstitialRequestIsRefusedWhileTheFirstIsOnScreen)
{
    // Two units are needed: the second request must find a loaded one, so that it is the running
    // advert that stops it and not an empty list.
    sdk.map = {{AdType::Interstitial, {{AdValueTier::Standard, "i1"}, {AdValueTier::High, "i2"}}}};
    Start();
    LoadAll();
    probe.bus.Fire(AdSignals::ShowInterstitialVideo{AdPlacementType::LevelUpInterstitial});
    probe.bus.Fire(AdSignals::ShowInterstitialVideo{AdPlacementType::SwitchBiomeInterstitial});
    EXPECT_THAT(Unit("i2").asked, Contains("show"));
    EXPECT_THAT(Unit("i1").asked, ::testing::Not(Contains("show"))) << "though loaded";
    EXPECT_THAT(probe.completions, IsEmpty()) << "the running advert's end answers both";
    EXPECT_TRUE(mediator.AppLifecycleEventLikelyFromAd()) << "an advert is running";

    Unit("i2").UserClosed();
    // One completion is heard, and it carries the placement of the first request; the refused
    // second one gets none of its own.
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted LevelUpInterstitial None"));
    probe.bus.Fire(AdSignals::ShowInterstitialVideo{AdPlacementType::SwitchBiomeInterstitial});
    EXPECT_THAT(Unit("i1").asked, Contains("show")) << "once it ended";
}

TEST_F(AdMediatorTest, ARefusedInterstitialIsAnsweredAtOnceAndTheMediatorIgnoresItsOwnAnswer)
{
    Start();
    LoadAll();
    Unit("i1").ready = false; // loaded by its state, but the network is not ready
    probe.bus.Fire(AdSignals::ShowInterstitialVideo{AdPlacementType::CloseStoreViewInterstitial});
    // The unit passes GetBestPlacement by its state and is then turned down by IsLoaded, so this
    // covers the refusal inside the full-screen branch.
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted CloseStoreViewInterstitial Internal"));
    EXPECT_THAT(Unit("i1").asked, ::testing::Not(Contains("show")));

    // Now no interstitial is in the Loaded state, which leads to the other refusal, where
    // GetBestPlacement returns null.
    Unit("i1").AdFailedToLoad(AdErrorState::NoFill, "204");
    Tick();
    probe.bus.Fire(AdSignals::ShowInterstitialVideo{AdPlacementType::LevelUpInterstitial});
    EXPECT_EQ(probe.heard.back(), "VideoCompleted LevelUpInterstitial Internal") << "none loaded";
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                Contains("Cannot Show Ad Interstitial Placement LevelUpInterstitial - GetBestPlacement returned null"));
    // Had the mediator taken its own answers for real completions, it would have recorded an end
    // time, and this would be true for 5 seconds.
    EXPECT_FALSE(mediator.AppLifecycleEventLikelyFromAd()) << "no advert ended";

    // The rewarded unit is refused because its network is not ready, the second banner request
    // because no banner is loaded. The count stays at the two interstitial answers.
    Unit("r1").ready = false;
    probe.bus.Fire(AdSignals::ShowRewardedVideo{AdPlacementType::FreePlatform});
    probe.bus.Fire(AdSignals::ShowBanner{AdPlacementType::TopBanner});
    Unit("b1").AdFailedToLoad(AdErrorState::NoFill, "204");
    Tick();
    probe.bus.Fire(AdSignals::ShowBanner{AdPlacementType::TopBanner});
    EXPECT_EQ(probe.completions.size(), 2u) << "rewarded and banner refusals stay silent";
}

TEST_F(AdMediatorTest, AFailedInterstitialShowIsAnsweredOnceWithItsOwnError)
{
    Start();
    LoadAll();
    probe.bus.Fire(AdSignals::ShowInterstitialVideo{AdPlacementType::LevelUpInterstitial});
    probe.heard.clear();
    // The unit first signals the failed show, which the mediator takes as a new request. No other
    // interstitial is loaded, but the failed one is still active, so no refusal is sent and the
    // unit's own completion is the one answer.
    Unit("i1").AdFailedToDisplay(AdErrorState::ExpiredAd, "-5601");
    EXPECT_THAT(probe.heard, ElementsAre("AdFailedToShow Interstitial LevelUpInterstitial",
                                         "VideoCompleted LevelUpInterstitial ExpiredAd"));

    // The failed show is over: the next request with nothing loaded is refused at once again.
    probe.heard.clear();
    // The completion cleared the active advert, so this time the mediator answers itself, with
    // Internal and not the network's error.
    probe.bus.Fire(AdSignals::ShowInterstitialVideo{AdPlacementType::LevelUpInterstitial});
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted LevelUpInterstitial Internal"));
}

TEST_F(AdMediatorTest, APurchaseAtStartLeavesOnlyTheRewardedUnits)
{
    // Set before Start, because the flag is read while the units are being made.
    coreSettings.data.HasPurchasedAnyItem = true;
    Start();
    ASSERT_EQ(mediator.GetInstances().size(), 1u);
    EXPECT_EQ(mediator.GetInstances()[0]->Type(), AdType::Rewarded);
    // The refused units can still be inspected, since the mediator keeps destroyed units until it
    // is destroyed itself.
    EXPECT_EQ(Unit("b1").AdPlacementState(), State::Destroyed);
    EXPECT_EQ(Unit("i1").AdPlacementState(), State::Destroyed);
    EXPECT_THAT(harness.Messages(Engine::LogType::Warning),
                ElementsAre("AdInstance invalid due to MTX: AdInstance-Banner_None_Standard:None",
                            "AdInstance invalid due to MTX: AdInstance-Interstitial_None_Standard:None"));
    // Only the rewarded unit was reset, so only its load is waiting.
    EXPECT_EQ(mediator.QueuedLoads(), 1u);
}

TEST_F(AdMediatorTest, APurchaseDuringPlayClosesTheInterstitialOnScreenDropsItAndSavesTheFlag)
{
    Start();
    LoadAll();
    probe.bus.Fire(AdSignals::ShowInterstitialVideo{AdPlacementType::ClosePurchaseViewInterstitial});
    // Its load action is still in the queue when the purchase destroys the unit, and must find a
    // live object when it runs.
    Unit("b1").Reset(); // a load queued before the purchase
    probe.bus.Fire(AdSignals::PurchaseComplete{});
    // The interstitial is closed before it is destroyed, and that close is what sends this
    // completion.
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted ClosePurchaseViewInterstitial None"))
        << "the waiting break hears the end";
    EXPECT_EQ(mediator.GetInstances().size(), 1u);
    EXPECT_TRUE(coreSettings.data.HasPurchasedAnyItem);
    EXPECT_EQ(coreSettings.forcedSaves, 1);
    EXPECT_THAT(harness.Messages(Engine::LogType::Log),
                Contains("Purchase success: destroyed 2 ad instances that are invalid during with MTX"));

    const int bannerLoads = Loads("b1");
    // More than enough ticks at the default interval for the queued banner load to come up.
    Tick(200);
    EXPECT_EQ(Loads("b1"), bannerLoads) << "a destroyed unit's queued load does nothing";
    EXPECT_EQ(Unit("i1").AdPlacementState(), State::Destroyed);
    // ShowAd would drop this request if the destroyed interstitial were still held as the active
    // advert.
    probe.bus.Fire(AdSignals::ShowRewardedVideo{AdPlacementType::FreePlatform});
    EXPECT_THAT(Unit("r1").asked, Contains("show")) << "the closed advert is not running any more";
}

TEST_F(AdMediatorTest, APauseIsLikelyTheAdvertsWhileItRunsAndJustAfterItAndEachOtherPauseReports)
{
    Start();
    LoadAll();
    const struct
    {
        double wait;
        // The waits add up: the checks fall at 0, 44 and 46 seconds after the start, on both sides
        // of the 45-second limit.
        bool likely;
    } afterStart[] = {{0.0, true}, {44.0, true}, {2.0, false}};
    probe.bus.Fire(AdSignals::ShowRewardedVideo{AdPlacementType::DoubleCurrencyRate});
    for (const auto& step : afterStart)
    {
        Wait(step.wait);
        EXPECT_EQ(mediator.AppLifecycleEventLikelyFromAd(), step.likely) << "running, after " << step.wait;
    }
    Unit("r1").UserClosed();
    EXPECT_TRUE(mediator.AppLifecycleEventLikelyFromAd()) << "just ended";
    // Three seconds after the end lies within the limit of 5, so the pause that follows must not
    // send a report.
    Wait(3.0);
    EXPECT_TRUE(mediator.AppLifecycleEventLikelyFromAd());
    lifecycle.paused.Invoke(true);
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), Contains("No Ad Stats Recorded True"));
    EXPECT_THAT(analytics.events, ::testing::Each(::testing::Field(&Analytics::FakeAnalyticsProvider::Event::name,
                                                                   ::testing::Not(::testing::StartsWith("AdStat")))));
    lifecycle.paused.Invoke(false);
    EXPECT_THAT(harness.Messages(Engine::LogType::Log), Contains("No Ad Stats Recorded False"));

    // With the 3 seconds above, 10 have now passed since the end, so the next pause is an ordinary
    // one.
    Wait(7.0);
    EXPECT_FALSE(mediator.AppLifecycleEventLikelyFromAd());
    analytics.events.clear();
    lifecycle.paused.Invoke(true);
    ASSERT_EQ(analytics.events.size(), 3u) << "one per unit";
    // The first parameter is the session id, which is random; its text form has 32 hex digits and
    // 4 hyphens. It is read from the first event and expected unchanged in the third.
    const std::string session = analytics.events[0].parameters.at(0).second;
    EXPECT_EQ(session.size(), 36u);
    const std::vector<std::string> names{"AdStat_Performance_Banner_Standard", "AdStat_Performance_Interstitial_Standard",
                                         "AdStat_Performance_Rewarded_Standard"};
    // All three units are of one tier, so the events follow the order in which the units were
    // made.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(analytics.events[i].name, names[i]);
    EXPECT_EQ(analytics.events[2].parameters, (Analytics::AnalyticsParameters{{"session_id", session},
                                                                               {"type", "Rewarded"},
                                                                               {"tier", "Standard"},
                                                                               {"requests", "1"},
                                                                               {"loadFail_nofill", "0"},
                                                                               {"loadFail_other", "0"},
                                                                               {"loaded", "1"},
                                                                               {"shown", "1"},
                                                                               {"show_fail", "0"},
                                                                               {"completed", "1"}}));
    EXPECT_EQ(Unit("r1").Stats().shown, 0) << "counters zeroed";
    analytics.events.clear();
    // A second pause still sends an event per unit, but parameter 3, the request count, starts
    // again from 0.
    lifecycle.paused.Invoke(true);
    EXPECT_EQ(analytics.events.size(), 3u);
    EXPECT_EQ(analytics.events[2].parameters.at(3).second, "0");
}

TEST_F(AdMediatorTest, AbortClosesTheRunningAdvertAndAFailedBannerShowTriesAnotherBanner)
{
    sdk.map = {{AdType::Banner, {{AdValueTier::Standard, "b1"}, {AdValueTier::Backfill, "b2"}}},
               {AdType::Rewarded, {{AdValueTier::Standard, "r1"}}}};
    Start();
    LoadAll();
    probe.bus.Fire(AdSignals::ShowRewardedVideo{AdPlacementType::HoldAds});
    // The abort closes the unit as a player would, so the feature gets an ordinary completion
    // without an error.
    mediator.AbortVideo();
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted HoldAds None"));
    mediator.AbortVideo();
    EXPECT_EQ(probe.completions.size(), 1u) << "nothing runs";

    // Possible only because the abort cleared the active advert; a banner request is dropped while
    // a full-screen one runs.
    probe.bus.Fire(AdSignals::ShowBanner{AdPlacementType::TopBanner});
    // The failure is handled as a new banner request. The first banner is no longer loaded, so the
    // backfill unit is next in line.
    Unit("b1").AdFailedToDisplay(AdErrorState::Unidentified, "-1");
    EXPECT_THAT(Unit("b2").asked, Contains("show")) << "the retry takes the other loaded banner";

    probe.bus.Fire(AdSignals::HideBanner{});
    EXPECT_THAT(Unit("b2").asked, Contains("hide"));
}

TEST_F(AdMediatorTest, DisposeDestroysEveryUnitAndStopsListening)
{
    Start();
    LoadAll();
    mediator.Dispose();
    for (const char* id : {"b1", "i1", "r1"})
        EXPECT_EQ(Unit(id).AdPlacementState(), State::Destroyed);
    // Dropping the subscriptions keeps this request from reaching ShowAd at all.
    probe.bus.Fire(AdSignals::ShowRewardedVideo{AdPlacementType::FreePlatform});
    EXPECT_THAT(Unit("r1").asked, ::testing::Not(Contains("show")));
    // Tick returns at once after Dispose, so the answer below comes from the flags that Dispose
    // itself cleared.
    Tick(10);
    EXPECT_FALSE(mediator.AdAvailable(AdType::Rewarded));
}

} // namespace
} // namespace Kestrix::Util::Ads::Mediation
