/*
 * Tests the SDK-backed ad units and the SDK's start against a fake SDK that records its calls and
 * fires callbacks on demand. Callbacks do not act at once: a unit keeps those with its own
 * identifier and replays them on its Tick, so tests fire first, tick next and check last. Some
 * tests fire from several threads to show that order and count survive the hand-over to the main
 * thread. The MediationSdk tests at the end cover the key lookup, the listener's move to the main
 * thread and destruction while a start is still pending.
 */
#include "core/analytics/AnalyticsReadySignal.h"
#include "core/data/GameData.h"
#include "core/save/CoreSettings.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "core/testing/RecordingRecordSaveManager.h"
#include "core/util/ads/IAdSdkData.h"
#include "monetisation/ads/AdMediator.h"
#include "monetisation/ads/AdTestKit.test.h"
#include "monetisation/ads/sdk/MediationSdk.h"
#include "monetisation/ads/sdk/SdkBaseInstance.h"
#include "monetisation/ads/sdk/SdkInstanceFactory.h"
#include "platform/engine/LogType.h"
#include "platform/testing/FakeAdMediationSdk.h"
#include "platform/timer/TimerManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Kestrix::Util::Ads::Mediation::Sdk
{
namespace
{

using ::Services::AdFormat;
using ::Services::AdInfo;
using State = Mediation::AdPlacementState;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SdkAdapterTest : public Util::Tests::ServerSettingsFixture
{
protected:
    // Rewarded leaves the switch for the last return, so each path returns a unit.
    std::unique_ptr<IAdPlacementInstance> Make(AdType type, const std::string& id)
    {
        switch (type)
        {
        case AdType::Banner:
            return factory.CreateBanner(type, AdValueTier::Standard, id);
        case AdType::Interstitial:
            return factory.CreateInterstitial(type, AdValueTier::Standard, id);
        case AdType::Rewarded:
            break;
        }
        return factory.CreateRewarded(type, AdValueTier::Standard, id);
    }
    // A unit whose first load the test runs at once.
    std::unique_ptr<IAdPlacementInstance> Loading(AdType type, const std::string& id)
    {
        // Reset leads to a load request, which the probe holds until RunLoad runs it. Tests must
        // call probe.CollectLoads() first, or there is no request here to run.
        auto unit = Make(type, id);
        unit->Reset();
        EXPECT_TRUE(probe.RunLoad());
        return unit;
    }
    void Loaded(IAdPlacementInstance& unit, AdFormat format, const std::string& id, const std::string& network = "Net")
    {
        // The fake is marked ready before the callback, so its answers agree with the load it
        // reports. The Tick is needed because the callback alone only queues.
        sdk.SetReady(id, true);
        sdk.Fire(format, [&](const ::Services::AdCallbacks& c) { c.loaded(id, AdInfo{id, network}); });
        unit.Tick();
    }

    Zoravel::Debugging::DebugSettings debugSettings;
    AdEventNameOverride eventNames;
    Testing::AdSignalsProbe probe;
    Engine::Testing::FakeAdMediationSdk sdk;
    Timers::TimerManager timers{harness.runtime()};
    // Declared last, as it takes references to the members above it.
    SdkInstanceFactory factory{analytics, debugSettings, probe.bus, eventNames, sdk, timers, harness.runtime().time()};
};

TEST_F(SdkAdapterTest, AUnitHearsOnlyItsOwnIdentifiersCallbacks)
{
    // Two units of the same format share the SDK's callbacks, so only the identifier tells them
    // apart.
    probe.CollectLoads();
    auto first = Loading(AdType::Interstitial, "i-first");
    auto second = Loading(AdType::Interstitial, "i-second");
    EXPECT_THAT(sdk.calls(), ElementsAre("loadInterstitial i-first", "loadInterstitial i-second"));

    Loaded(*second, AdFormat::Interstitial, "i-second", "NetworkB");
    first->Tick();
    EXPECT_EQ(second->AdPlacementState(), State::Loaded);
    EXPECT_EQ(second->GetMediationClass(), "NetworkB") << "from the advert's information";
    EXPECT_EQ(first->AdPlacementState(), State::Preloading) << "another unit's callback leaves it untouched";

    // Here the identifier is right but the format is wrong, the other half of the match.
    sdk.Fire(AdFormat::Rewarded, [](const ::Services::AdCallbacks& c) { c.loaded("i-first", AdInfo{}); });
    first->Tick();
    EXPECT_EQ(first->AdPlacementState(), State::Preloading) << "nor does another format's";

    second->ShowAd(AdPlacementType::LevelUpInterstitial);
    EXPECT_THAT(sdk.calls(), Contains("showInterstitial i-second"));
}

TEST_F(SdkAdapterTest, TheSdksErrorCodesBecomeTheGamesErrors)
{
    // Two codes, -5001 and 204, map to the same NoFill. The last two rows, -1 and 0, are codes
    // without an error of their own and become Unidentified.
    const struct
    {
        int code;
        AdErrorState error;
    } table[] = {{-5601, AdErrorState::ExpiredAd}, {-5201, AdErrorState::Internal},  {-5001, AdErrorState::NoFill},
                 {-103, AdErrorState::NoConnection}, {-102, AdErrorState::NetworkError}, {204, AdErrorState::NoFill},
                 {-1, AdErrorState::Unidentified}, {0, AdErrorState::Unidentified}};
    for (const auto& row : table)
        EXPECT_EQ(SdkBaseInstance::GetErrorState(row.code), row.error) << row.code;

    // Through the callbacks: no-fills only count, the others report the code as the raw text.
    probe.CollectLoads();
    auto unit = Loading(AdType::Rewarded, "r1");
    // The failures run in turn on one unit, so it must get back to Preloading before each next
    // code.
    for (int code : {204, -5001, -103})
    {
        sdk.Fire(AdFormat::Rewarded, [code](const ::Services::AdCallbacks& c) { c.loadFailed("r1", code); });
        unit->Tick();
        // After a failure the unit waits before it asks again. Each pass ticks it and runs a load
        // request if one has come, until it is preloading; the limit of 5000 stops the test from
        // hanging.
        for (int i = 0; i < 5000 && unit->AdPlacementState() != State::Preloading; ++i)
        {
            unit->Tick();
            probe.RunLoad();
        }
    }
    // The codes 204 and -5001 make up the two no-fills; only -103 reaches analytics, which is why
    // a single event is expected.
    EXPECT_EQ(unit->Stats().loadFail_nofill, 2);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Rewarded_LoadError");
    EXPECT_EQ(analytics.events[0].parameters.at(0), (std::pair<std::string, std::string>{"raw", "-103"}));
    EXPECT_EQ(analytics.events[0].parameters.at(2), (std::pair<std::string, std::string>{"message", "NoConnection"}));
}

TEST_F(SdkAdapterTest, ARewardedShowReplaysImpressionRewardAndCloseAndDisplayFailuresAnswer)
{
    probe.CollectLoads();
    auto unit = Loading(AdType::Rewarded, "r1");
    Loaded(*unit, AdFormat::Rewarded, "r1");
    unit->ShowAd(AdPlacementType::FreeCurrencyGems);
    EXPECT_THAT(sdk.calls(), Contains("showRewarded r1"));
    // The four callbacks arrive together, before any Tick, as they can when the app's own frames
    // stand still during an advert.
    sdk.Fire(AdFormat::Rewarded,
             [](const ::Services::AdCallbacks& c)
             {
                 c.displayed("r1", {});
                 c.clicked("r1", {});
                 c.receivedReward("r1", "coins", 5, {});
                 c.hidden("r1", {});
             });
    EXPECT_THAT(probe.heard, IsEmpty()) << "nothing before the unit's tick";
    unit->Tick();
    // The reward and the close each complete the show, in that order, and only the first carries
    // the grant.
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted FreeCurrencyGems None granted", "VideoCompleted FreeCurrencyGems None"));

    // The close has led to a new load request, so the same unit can be loaded again for the
    // failing show.
    probe.RunLoad();
    Loaded(*unit, AdFormat::Rewarded, "r1");
    unit->ShowAd(AdPlacementType::FreeCurrencyHearts);
    sdk.Fire(AdFormat::Rewarded, [](const ::Services::AdCallbacks& c) { c.displayFailed("r1", -5601, {}); });
    unit->Tick();
    // The code -5601 is translated to ExpiredAd for the game, while analytics keeps the raw
    // number.
    EXPECT_EQ(probe.heard.back(), "VideoCompleted FreeCurrencyHearts ExpiredAd");
    EXPECT_EQ(analytics.events.back().parameters.at(0), (std::pair<std::string, std::string>{"raw", "-5601"}));
}

TEST_F(SdkAdapterTest, ABannerLoadsWithoutTheNetworkAndTellsItsHeightOnEveryFill)
{
    probe.CollectLoads();
    // The same steps run for a phone, with a height of 100, and a tablet, with 180. The recorded
    // heights are cleared so that each pass counts its own.
    for (const auto& [tablet, height] : {std::pair{false, 100.0f}, std::pair{true, 180.0f}})
    {
        sdk.tablet = tablet;
        probe.heights.clear();
        auto banner = Loading(AdType::Banner, "b1");
        // A banner calls itself loaded while its state is still Preloading.
        EXPECT_TRUE(banner->IsLoaded());
        // Checks at 0.05 s and 0.15 s lie on either side of the tenth of a second. The unit is not
        // ticked between them, so the change comes from the timer and not from a replayed
        // callback.
        harness.StepSeconds(0.05);
        EXPECT_EQ(banner->AdPlacementState(), State::Preloading);
        harness.StepSeconds(0.1);
        EXPECT_EQ(banner->AdPlacementState(), State::Loaded) << "a tenth of a second later";

        banner->ShowAd(AdPlacementType::TopBanner);
        // The SDK's fill comes after the show and makes the banner tell its height a second time.
        sdk.Fire(AdFormat::Banner, [](const ::Services::AdCallbacks& c) { c.loaded("b1", AdInfo{"b1", "Net"}); });
        banner->Tick();
        EXPECT_THAT(probe.heights, ElementsAre(height, height)) << "the show and the SDK's fill";
        // Needed before the next pass: both banners use the identifier b1, and a unit still
        // listening would hear the other's fill.
        banner->DestroyInstance();
        EXPECT_EQ(sdk.calls().back(), "destroyBanner b1");
    }
    EXPECT_THAT(sdk.calls(), ::testing::IsSupersetOf({"createBanner b1", "bannerColor b1", "showBanner b1"}));
    EXPECT_EQ(sdk.listenerCount(), 0u) << "a destroyed unit's callbacks are removed";
}

TEST_F(SdkAdapterTest, CallbacksFromSeveralThreadsAreReplayedInArrivalOrderAfterTheMediatorsDelay)
{
    // Offers the mediator exactly one unit, so the loads, events and completions below can only be
    // that unit's.
    struct OneRewardedUnit final : IAdSdkData
    {
        void Init() override {}
        const std::string& GetPlacementID(AdType type, AdValueTier tier) const override { return map.at(type).at(tier); }
        const AdPlacementMap& GetPlacementMap() const override { return map; }
        void ShowMediationDebug() override {}
        AdPlacementMap map{{AdType::Rewarded, {{AdValueTier::Standard, "r1"}}}};
    } data;
    Kestrix::Testing::RecordingRecordSaveManager<SaveData::CoreSettings> core;
    AdMediator mediator(data, factory, core, probe.bus, lifecycle, analytics, *settings, harness.runtime().time());
    // Consent and the SDK's start are both given before the mediator is ticked towards its first
    // load.
    mediator.ConsentGranted();
    probe.bus.Fire(AdSignals::AdSDKInited{});
    // These 46 ticks bring the mediator to its first load, which the assertion after them
    // confirms.
    for (int i = 0; i < 15 + 31; ++i)
        mediator.Tick();
    ASSERT_THAT(sdk.calls(), Contains("loadRewarded r1"));
    sdk.SetReady("r1", true);
    sdk.Fire(AdFormat::Rewarded, [](const ::Services::AdCallbacks& c) { c.loaded("r1", AdInfo{"r1", "Net"}); });
    mediator.Tick();
    ASSERT_TRUE(mediator.AdAvailable(AdType::Rewarded));
    probe.bus.Fire(AdSignals::ShowRewardedVideo{AdPlacementType::DoubleOfflineCurrency});
    analytics.events.clear();

    // The app goes to the background; the advert's callbacks come on four threads, one after
    // another, while other units' callbacks pour in from them.
    lifecycle.paused.Invoke(true);
    // Cleared again after the pause, so that only events replayed from the callbacks are left to
    // check.
    analytics.events.clear();
    // The mutex guards turn, and turn decides whose callback goes next.
    std::mutex mutex;
    std::condition_variable turnChanged;
    int turn = 0;
    // One step for each thread, indexed by its number: thread 0 displays, 1 clicks, 2 rewards and
    // 3 hides.
    const std::vector<std::function<void(const ::Services::AdCallbacks&)>> steps{
        [](const auto& c) { c.displayed("r1", {}); },
        [](const auto& c) { c.clicked("r1", {}); },
        [](const auto& c) { c.receivedReward("r1", "coins", 1, {}); },
        [](const auto& c) { c.hidden("r1", {}); },
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&, t]
            {
                // The four threads do this part at the same time, 800 callbacks in all, for an
                // identifier the unit must ignore.
                for (int i = 0; i < 200; ++i)
                    sdk.Fire(AdFormat::Rewarded, [](const auto& c) { c.loadFailed("someone-else", -1); });
                std::unique_lock lock(mutex);
                // The thread fires while it holds the lock and raises turn only afterwards, so the
                // four callbacks arrive in the order 0 to 3 whichever thread gets here first.
                turnChanged.wait(lock, [&] { return turn == t; });
                sdk.Fire(AdFormat::Rewarded, steps[t]);
                ++turn;
                // All are woken because the one whose turn it is may be any of the waiting
                // threads; the others check turn and wait again.
                turnChanged.notify_all();
            });
    std::atomic<bool> done = false;
    // A separate thread does the joining so that the main thread stays free to tick; done tells it
    // when the last callback has been fired.
    std::thread ticking(
        [&]
        {
            for (auto& thread : threads)
                thread.join();
            done = true;
        });
    // The main thread ticks meanwhile, but the mediator holds its units for 15 ticks.
    int ticks = 0;
    // Ends only when the threads have finished and 14 ticks were made. If the threads are slower,
    // the loop yields without ticking, so the 15th tick cannot come before all callbacks are
    // queued.
    while (!done || ticks < 14)
    {
        if (ticks < 14)
        {
            mediator.Tick();
            ++ticks;
        }
        std::this_thread::yield();
    }
    ticking.join();
    EXPECT_THAT(analytics.events, IsEmpty()) << "nothing replayed during the delay";
    EXPECT_THAT(probe.completions, IsEmpty());

    mediator.Tick(); // the 15th
    // The 15th tick still belongs to the delay; the 16th replays the whole queue at once.
    EXPECT_THAT(probe.completions, IsEmpty());
    mediator.Tick();
    std::vector<std::string> names;
    for (const auto& event : analytics.events)
        names.push_back(event.name);
    // The order of the events is the order of arrival, although each callback came from a
    // different thread.
    EXPECT_THAT(names, ElementsAre("Rewarded_Impression", "Rewarded_Click", "Rewarded_Reward", "Rewarded_Completed"));
    EXPECT_THAT(probe.heard, ElementsAre("VideoCompleted DoubleOfflineCurrency None granted",
                                         "VideoCompleted DoubleOfflineCurrency None"));
    // None of the 800 failures for the other identifier may be counted on this unit.
    EXPECT_EQ(mediator.GetInstances()[0]->Stats().loadFail_other, 0) << "the others' failures were not its own";
}

TEST_F(SdkAdapterTest, AUnitReplaysWhileThreadsStillAddToItsQueueAndLosesNothing)
{
    probe.CollectLoads();
    auto unit = Loading(AdType::Rewarded, "r1");
    // Counts the threads that are still adding; each lowers it after its last callback.
    std::atomic<int> running = 4;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 250; ++i)
                    sdk.Fire(AdFormat::Rewarded, [](const ::Services::AdCallbacks& c) { c.clicked("r1", {}); });
                --running;
            });
    // Replays on the main thread while the others add, so taking from the queue and adding to it
    // really overlap.
    while (running > 0)
        unit->Tick();
    for (auto& thread : threads)
        thread.join();
    // The loop can end with actions added after its last Tick. Once the threads are joined nothing
    // more can arrive, so this Tick empties the queue.
    unit->Tick();
    // Four threads with 250 clicks each: fewer than 1000 would mean a lost action, more a repeated
    // one.
    EXPECT_EQ(analytics.events.size(), 1000u);
    for (const auto& event : analytics.events)
        ASSERT_EQ(event.name, "Rewarded_Click");
}

// Adds to the adapter fixture the game data that holds the key, a count of AdSDKInited signals and
// a known analytics id to compare user ids with.
class MediationSdkTest : public SdkAdapterTest
{
protected:
    MediationSdkTest()
    {
        probe.bus.Declare<Analytics::AnalyticsReadySignal>();
        inited = probe.bus.Subscribe<AdSignals::AdSDKInited>([this] { ++initedSignals; });
        analytics.instanceId = Engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    }

    // The "prod" environment with the key of the test, when it sets one.
    void Key(Engine::RuntimePlatform platform, std::string key)
    {
        Config::EnvironmentConfig prod;
        prod.EnvironmentName = "prod";
        // The list holds another platform's entry before the wanted one and a second entry for the
        // same platform after it. The lookup must skip the first and stop at the match, so
        // "second" must never be used.
        prod.AdMediationConfigs = {{Engine::RuntimePlatform::IPhonePlayer, "ios-key"}, {platform, std::move(key)},
                                   {platform, "second"}};
        gameData.EnvironmentConfigs = {prod};
    }

    Zoravel::Data::GameData gameData;
    int initedSignals = 0;
    Engine::ScopedConnection inited;
};

TEST_F(MediationSdkTest, WithoutAKeyForThePlatformTheSdkStaysUnstarted)
{
    MediationSdk mediation(sdk, gameData, probe.bus, analytics, harness.runtime());
    // No environment exists yet, so the lookup throws and Init reports the missing key.
    mediation.Init();
    // Now the environment exists but has entries for iOS and Windows only, while the test runs as
    // Android. The second Init on the same object does look again, because the first one
    // registered nothing.
    Key(Engine::RuntimePlatform::WindowsPlayer, "other-platform-key");
    mediation.Init();
    EXPECT_THAT(sdk.calls(), IsEmpty());
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                ElementsAre("No ad mediation SDK key for the platform Android: adverts stay off",
                            "No ad mediation SDK key for the platform Android: adverts stay off"))
        << "without a prod environment, and without an entry for the platform";
}

TEST_F(MediationSdkTest, StartsWithTheKeyAndGivesTheUserIdAtTheStartAndWhenAnalyticsIsReady)
{
    // Long and with a distinct start, so a search through the logs cannot match it by chance.
    const std::string key = "Zq3_" + std::string(82, 'x');
    Key(Engine::RuntimePlatform::Android, key);
    MediationSdk mediation(sdk, gameData, probe.bus, analytics, harness.runtime());
    mediation.Init();
    // The order matters: the key and the consent are given before the SDK is initialised.
    EXPECT_THAT(sdk.calls(), ElementsAre("key set", "consent true", "initialize"));
    EXPECT_EQ(sdk.sdkKey, key) << "the platform's first entry";

    // Fired from another thread and joined at once, so the callback has surely returned before the
    // count is checked.
    std::thread([&] { sdk.FireInitialized(); }).join();
    EXPECT_EQ(initedSignals, 0) << "the start's work waits for the main thread";
    // One step runs the work posted to the main thread.
    harness.Step();
    EXPECT_EQ(initedSignals, 1);
    const std::string userId = "userId " + analytics.UserId();
    EXPECT_EQ(sdk.calls().back(), userId);

    // A different id shows that the signal makes the adapter read the id afresh instead of sending
    // the one from the start.
    analytics.instanceId = Engine::Guid::Parse("7c9e6679-7425-40de-944b-e07fc1f90ae7");
    probe.bus.Fire(Analytics::AnalyticsReadySignal{});
    EXPECT_EQ(sdk.calls().back(), "userId " + analytics.UserId());
    for (const auto& entry : harness.logs())
    {
        EXPECT_THAT(entry.condition, ::testing::Not(HasSubstr(key))) << "the key is never logged";
        EXPECT_THAT(entry.condition, ::testing::Not(HasSubstr(analytics.UserId()))) << "nor the user id";
    }

    // Compares addresses: the adapter hands out the shared static map and not a copy.
    EXPECT_EQ(&mediation.GetPlacementMap(), &MediationSdk::AndroidPlacementMap());
    EXPECT_EQ(mediation.GetPlacementMap().at(AdType::Banner).size(), 0u) << "no banner unit";
    for (AdType type : {AdType::Interstitial, AdType::Rewarded})
    {
        const std::string& id = mediation.GetPlacementID(type, AdValueTier::Standard);
        EXPECT_EQ(id.size(), 16u);
        // The two platforms must not share an identifier, or one would load the other's ad units.
        EXPECT_NE(id, MediationSdk::IosPlacementMap().at(type).at(AdValueTier::Standard));
    }
    mediation.ShowMediationDebug();
    EXPECT_EQ(sdk.calls().back(), "debugger");
}

TEST_F(MediationSdkTest, AStartThatCompletesAfterTheAdapterWentAwayDoesNothing)
{
    Key(Engine::RuntimePlatform::Android, std::string(86, 'k'));
    {
        MediationSdk mediation(sdk, gameData, probe.bus, analytics, harness.runtime());
        mediation.Init();
        // Posts the start's work to the main thread, but the adapter is destroyed at the end of
        // this block, before any step runs it.
        sdk.FireInitialized();
    }
    EXPECT_EQ(sdk.listenerCount(), 0u);
    // Runs the posted work, which finds its alive token expired and returns without touching the
    // destroyed adapter.
    harness.Step();
    EXPECT_EQ(initedSignals, 0);
}

} // namespace
} // namespace Kestrix::Util::Ads::Mediation::Sdk
