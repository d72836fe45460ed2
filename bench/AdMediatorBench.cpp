/*
 * Measures one tick of the advert mediator with twelve loaded units, first with nothing queued and
 * then with a known number of callbacks waiting for each unit. The fixture drives the real
 * mediator and SDK factory over a fake advert SDK. It goes through the start in order: settings,
 * signal declarations, mediator, consent, SDK ready signal, a run of ticks, then loaded callbacks.
 * Callbacks fired at the fake SDK are held in the units' queues until the next tick replays them,
 * which is what lets the second benchmark separate filling from draining.
 */
#include "core/save/CoreSettings.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/RecordingRecordSaveManager.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/ads/IAdSdkData.h"
#include "core/util/debug/DebugSettings.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "monetisation/ads/AdEventNameOverride.h"
#include "monetisation/ads/AdMediator.h"
#include "monetisation/ads/sdk/SdkInstanceFactory.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/FakeAdMediationSdk.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/testing/Harness.h"
#include "platform/timer/TimerManager.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace
{

using namespace Kestrix::Util::Ads::Mediation;

// Hands out the sinks of its own private events and raises none of them, so no pause, focus change
// or quit can disturb a measurement.
class NoLifecycle final : public Kestrix::Util::IApplicationLifecycle
{
public:
    Engine::Sink<> OnApplicationDidStart() override { return start_; }
    Engine::Sink<bool> OnApplicationPaused() override { return paused_; }
    Engine::Sink<> OnApplicationDidQuit() override { return quit_; }
    Engine::Sink<bool> OnApplicationDidFocus() override { return focus_; }

private:
    Engine::Event<> start_;
    Engine::Event<bool> paused_;
    Engine::Event<> quit_;
    Engine::Event<bool> focus_;
};

// Four tiers of each advert type.
class TwelveUnits final : public IAdSdkData
{
public:
    TwelveUnits()
    {
        // Three types times four tiers give twelve distinct ids, each joined from its type and
        // tier, so that a callback can be matched to one unit.
        for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::Rewarded})
            for (AdValueTier tier : {AdValueTier::Backfill, AdValueTier::Standard, AdValueTier::Medium, AdValueTier::High})
                map[type][tier] = Engine::EnumToString(type) + "-" + Engine::EnumToString(tier);
    }
    void Init() override {}
    // `at` throws for a pair missing from the map; the constructor fills in all twelve pairs of
    // the types and tiers used here.
    const std::string& GetPlacementID(AdType type, AdValueTier tier) const override { return map.at(type).at(tier); }
    const AdPlacementMap& GetPlacementMap() const override { return map; }
    void ShowMediationDebug() override {}

    AdPlacementMap map;
};

// The mediator of the run with a dozen SDK-backed units, all loaded and past the start's delay.
struct Mediation
{
    Mediation()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        // The settings are a component, so they need a loaded scene to live in. The scene's object
        // owns them and this is a plain pointer to them.
        settings = &harness.activeScene()
                        .CreateGameObject("Settings")
                        .AddComponent<Kestrix::Util::FirebaseServerSettings>();
        settings->Construct(analytics, lifecycle, remoteConfig, nullptr);
        harness.Step();
        // The instantiations share one signature, so their member pointers fit in one list and
        // each is called on the bus through `declare`. They are declared before the mediator is
        // made and before the first signal is fired.
        for (const auto& declare : {&Di::SignalBus::Declare<AdSignals::VideoCompleted>,
                                    &Di::SignalBus::Declare<AdSignals::ShowInterstitialVideo>,
                                    &Di::SignalBus::Declare<AdSignals::ShowRewardedVideo>,
                                    &Di::SignalBus::Declare<AdSignals::ShowBanner>,
                                    &Di::SignalBus::Declare<AdSignals::HideBanner>,
                                    &Di::SignalBus::Declare<AdSignals::BannerHeightChanged>,
                                    &Di::SignalBus::Declare<AdSignals::AdSDKInited>,
                                    &Di::SignalBus::Declare<AdSignals::AdFailedToShow>,
                                    &Di::SignalBus::Declare<AdSignals::PurchaseComplete>,
                                    &Di::SignalBus::Declare<AdSignals::RequestLoadAd>})
            (bus.*declare)().OptionalSubscriber();
        // Built here and not as a plain member because it takes a reference to the settings, which
        // exist only after the scene has been loaded.
        mediator.emplace(units, factory, coreSettings, bus, lifecycle, analytics, *settings, harness.runtime().time());
        mediator->ConsentGranted();
        bus.Fire(AdSignals::AdSDKInited{});
        // This makes 15 + 372 = 387 ticks in a row, with no harness step between them.
        for (int i = 0; i < 15 + 12 * 31; ++i)
            mediator->Tick();
        // Readiness is set in the fake SDK before the loaded callbacks go out, so the SDK's answer
        // already agrees with them when the units replay them.
        for (const auto& [type, tiers] : units.map)
            for (const auto& [tier, id] : tiers)
                sdk.SetReady(id, true);
        // One loaded callback for each unit, drained by the tick that follows, leaves the queues
        // empty for the first measured iteration.
        FillQueues(1);
        mediator->Tick();
    }

    // Every unit hears `each` loaded callbacks, as after a pause.
    void FillQueues(int each)
    {
        // The SDK is addressed by format, and the id inside the callback names the unit meant.
        // With `each` at 4 this fires 4 * 12 = 48 callbacks.
        for (int i = 0; i < each; ++i)
            for (const auto& [type, tiers] : units.map)
                for (const auto& [tier, id] : tiers)
                    sdk.Fire(type == AdType::Banner ? Services::AdFormat::Banner
                             : type == AdType::Interstitial ? Services::AdFormat::Interstitial
                                                            : Services::AdFormat::Rewarded,
                             [&id](const Services::AdCallbacks& c) { c.loaded(id, Services::AdInfo{id, "Net"}); });
    }

    // The order matters in both directions: the factory is made from the members above it, and the
    // mediator, declared last, is destroyed first, while everything it was given still exists.
    Engine::Testing::FakeRemoteConfig remoteConfig;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    NoLifecycle lifecycle;
    Engine::Testing::Harness harness;
    Kestrix::Util::FirebaseServerSettings* settings = nullptr;
    Di::SignalBus bus;
    Zoravel::Debugging::DebugSettings debugSettings;
    AdEventNameOverride eventNames;
    Engine::Testing::FakeAdMediationSdk sdk;
    Timers::TimerManager timers{harness.runtime()};
    Sdk::SdkInstanceFactory factory{analytics, debugSettings, bus, eventNames, sdk, timers, harness.runtime().time()};
    TwelveUnits units;
    Kestrix::Testing::RecordingRecordSaveManager<Kestrix::SaveData::CoreSettings> coreSettings;
    // Made once the remote settings stand.
    std::optional<AdMediator> mediator;
};

} // namespace

// A steady frame: a dozen loaded units ticked, nothing to replay.
static void BM_AdMediatorTickSteady(benchmark::State& state)
{
    Mediation mediation;
    for (auto _ : state)
        mediation.mediator->Tick();
    // Uses the mediator's state once after the loop, outside the repeated work, so that the result
    // of the ticks counts as needed.
    benchmark::DoNotOptimize(mediation.mediator->AdAvailable(AdType::Rewarded));
}
BENCHMARK(BM_AdMediatorTickSteady);

// The first frame after the units' queues filled up: each replays its callbacks.
static void BM_AdMediatorTickFullQueues(benchmark::State& state)
{
    Mediation mediation;
    const int each = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        // Filling is kept off the clock, and it is repeated for each iteration because the tick
        // empties the queues; without it, later iterations would measure a steady frame.
        state.PauseTiming();
        mediation.FillQueues(each);
        state.ResumeTiming();
        mediation.mediator->Tick();
    }
    // Counts callbacks rather than ticks, so the rate is comparable between arguments: with 32 for
    // each unit, one iteration is 384 items.
    state.SetItemsProcessed(state.iterations() * 12 * each);
}
// The two sizes, 48 and 384 callbacks in a tick, show how the cost grows with the length of the
// queues.
BENCHMARK(BM_AdMediatorTickFullQueues)->Arg(4)->Arg(32);
