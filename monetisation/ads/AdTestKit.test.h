#pragma once

#include "core/testing/FakeAnalyticsProvider.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/ads/IAdSdkData.h"
#include "core/util/ads/IAdSdkPlacementFactory.h"
#include "core/util/debug/DebugSettings.h"
#include "monetisation/ads/AdEventNameOverride.h"
#include "monetisation/ads/AdPlacementInstance.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kestrix::Util::Ads::Mediation::Testing
{

// A harness with an empty scene loaded, for tests that place objects or services in it.
struct SceneHarness : Engine::Testing::Harness
{
    SceneHarness()
    {
        RegisterScene("Run", 0, [](Engine::Scene&) {});
        LoadScene("Run");
    }
};

// The project bus with the eleven advert signals, and what an advert test listens to on it: the
// answers and failures in order, and the loads the units ask for, to run when the test says.
class AdSignalsProbe
{
public:
    AdSignalsProbe()
    {
        bus.Declare<AdSignals::VideoCompleted>().OptionalSubscriber();
        bus.Declare<AdSignals::TryShowRewardedVideo>().OptionalSubscriber();
        bus.Declare<AdSignals::ShowRewardedVideo>().OptionalSubscriber();
        bus.Declare<AdSignals::ShowInterstitialVideo>().OptionalSubscriber();
        bus.Declare<AdSignals::BannerHeightChanged>().OptionalSubscriber();
        bus.Declare<AdSignals::HideBanner>().OptionalSubscriber();
        bus.Declare<AdSignals::ShowBanner>().OptionalSubscriber();
        bus.Declare<AdSignals::AdSDKInited>().OptionalSubscriber();
        bus.Declare<AdSignals::AdFailedToShow>().OptionalSubscriber();
        bus.Declare<AdSignals::PurchaseComplete>().OptionalSubscriber();
        bus.Declare<AdSignals::RequestLoadAd>().OptionalSubscriber();
        subscriptions.emplace_back(bus.Subscribe<AdSignals::VideoCompleted>(
            [this](const AdSignals::VideoCompleted& s)
            {
                completions.push_back(s);
                heard.push_back("VideoCompleted " + Engine::EnumToString(s.type) + " " +
                                Engine::EnumToString(s.error) + (s.grantReward ? " granted" : ""));
            }));
        subscriptions.emplace_back(bus.Subscribe<AdSignals::AdFailedToShow>(
            [this](const AdSignals::AdFailedToShow& s)
            {
                heard.push_back("AdFailedToShow " + Engine::EnumToString(s.type) + " " +
                                Engine::EnumToString(s.placement));
            }));
        subscriptions.emplace_back(bus.Subscribe<AdSignals::BannerHeightChanged>(
            [this](const AdSignals::BannerHeightChanged& s) { heights.push_back(s.height); }));
    }

    // Takes the loads the units ask for off the bus, as the mediator's queue would.
    void CollectLoads()
    {
        subscriptions.emplace_back(bus.Subscribe<AdSignals::RequestLoadAd>(
            [this](const AdSignals::RequestLoadAd& s) { loads.push_back(s.loadAction); }));
    }
    // Runs the oldest asked-for load; false when none waits.
    bool RunLoad()
    {
        if (loads.empty())
            return false;
        auto load = std::move(loads.front());
        loads.pop_front();
        load();
        return true;
    }

    Di::SignalBus bus;
    std::vector<AdSignals::VideoCompleted> completions;
    std::vector<std::string> heard;
    std::vector<float> heights;
    std::deque<std::function<void()>> loads;
    std::vector<Engine::ScopedConnection> subscriptions;
};

// A unit whose network side the test plays: it records what the machine asks of the network and
// hands the network's callbacks straight in.
class ScriptedUnit final : public AdPlacementInstance
{
public:
    ScriptedUnit(AdType type, const Dependencies& dependencies, bool validWithMTX = true,
                 AdValueTier tier = AdValueTier::Standard, std::string id = "unit-1")
        : AdPlacementInstance(type, tier, std::move(id), validWithMTX, dependencies)
    {
    }

    bool IsLoaded() override { return ready; }

    using AdPlacementInstance::AdFailedToDisplay;
    using AdPlacementInstance::AdFailedToLoad;
    using AdPlacementInstance::AdImpression;
    using AdPlacementInstance::AdLoaded;
    using AdPlacementInstance::AdRewarded;
    using AdPlacementInstance::UserClicked;

    bool ready = false;
    std::string network = "Net";
    std::vector<std::string> asked;

protected:
    float GetHeight() override { return 100.0f; }
    std::string GetMediationClassInner() override { return network; }
    void LoadAdInner() override { asked.push_back("load"); }
    void ResetInner() override { asked.push_back("reset"); }
    void DestructorInner() override { asked.push_back("destroy"); }
    void ShowAdInner() override { asked.push_back("show"); }
    void HideAdInner() override { asked.push_back("hide"); }
    void SyncEvents() override {}
    int QueueSize() override { return 0; }
};

// What every unit is made with, the analytics and flags recorded or settable.
struct AdUnitFixture
{
    AdPlacementInstance::Dependencies Dependencies()
    {
        return {analytics, debugSettings, probe.bus, eventNames, harness.runtime().time()};
    }

    // The ad events sent, by name, in order.
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }

    Engine::Testing::Harness harness;
    Analytics::FakeAnalyticsProvider analytics;
    Zoravel::Debugging::DebugSettings debugSettings;
    AdEventNameOverride eventNames;
    AdSignalsProbe probe;
};

// The SDK's ad-unit map and start, as a test sets them.
class FakeSdkData final : public IAdSdkData
{
public:
    void Init() override { ++initCalls; }
    const std::string& GetPlacementID(AdType type, AdValueTier tier) const override
    {
        return map.at(type).at(tier);
    }
    const AdPlacementMap& GetPlacementMap() const override { return map; }
    void ShowMediationDebug() override { ++debuggerOpened; }

    AdPlacementMap map{{AdType::Banner, {{AdValueTier::Standard, "b1"}}},
                       {AdType::Interstitial, {{AdValueTier::Standard, "i1"}}},
                       {AdType::Rewarded, {{AdValueTier::Standard, "r1"}}}};
    int initCalls = 0;
    int debuggerOpened = 0;
};

// Makes scripted units, banner and interstitial ones invalid after a purchase, and keeps a handle
// on each by its identifier.
class ScriptedFactory final : public IAdSdkPlacementFactory
{
public:
    explicit ScriptedFactory(AdPlacementInstance::Dependencies dependencies) : dependencies_(dependencies) {}

    std::unique_ptr<IAdPlacementInstance> CreateBanner(AdType type, AdValueTier tier,
                                                       const std::string& id) override
    {
        return Make(type, tier, id, false);
    }
    std::unique_ptr<IAdPlacementInstance> CreateInterstitial(AdType type, AdValueTier tier,
                                                             const std::string& id) override
    {
        return Make(type, tier, id, false);
    }
    std::unique_ptr<IAdPlacementInstance> CreateRewarded(AdType type, AdValueTier tier,
                                                         const std::string& id) override
    {
        return Make(type, tier, id, true);
    }

    std::map<std::string, ScriptedUnit*> units;

private:
    std::unique_ptr<IAdPlacementInstance> Make(AdType type, AdValueTier tier, const std::string& id,
                                               bool valid)
    {
        auto unit = std::make_unique<ScriptedUnit>(type, dependencies_, valid, tier, id);
        units[id] = unit.get();
        return unit;
    }

    AdPlacementInstance::Dependencies dependencies_;
};

} // namespace Kestrix::Util::Ads::Mediation::Testing
