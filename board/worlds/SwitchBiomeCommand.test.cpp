/*
 * Runs the switch command against real bundles and a real splash, with fakes for saving,
 * analytics, the social SDK and adverts. The tests cover three paths: a switch from inside a world
 * with an advert, a plain switch from the chooser, and a refusal. Time moves only when a test
 * steps the harness, and the advert ends only when a test calls the held continuation, so the
 * state between stages can be examined.
 */
#include "board/grid/BoardFixture.test.h"
#include "board/worlds/AssetBundleLoader.h"
#include "board/worlds/SplashTimelineControl.h"
#include "board/worlds/SwitchBiomeCommand.h"
#include "board/worlds/WorldAssets.h"
#include "core/analytics/FacebookWrapper.h"
#include "core/data/worlds/WorldSet.h"
#include "core/testing/NoDynamicLinks.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/ads/IInterstitialController.h"
#include "platform/engine/AssetBundle.h"
#include "platform/render/PlayableDirector.h"
#include "platform/render/TimelineAsset.h"
#include "platform/testing/FakeSocialSdk.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace Zoravel::Game::Tests
{
namespace
{

using Kestrix::Util::Ads::AdPlacementType;

// Holds the switch's action until the test lets the advert end.
class HeldInterstitial final : public Kestrix::Util::Ads::IInterstitialController
{
public:
    // Placements in the order they were requested, so a duplicate request would show as a second
    // entry.
    std::vector<AdPlacementType> asked;
    // Holds the latest continuation; another request would replace it.
    std::function<void()> pending;
    void InsertInterstitialIfNecessary(AdPlacementType placement, std::function<void()> onComplete) override
    {
        asked.push_back(placement);
        pending = std::move(onComplete);
    }
};

// The world scene with its splash, the real bundles of the shipped worlds and the switch command.
struct SwitchWorld
{
    SwitchWorld() : w(Setup()) {}

    BoardSetup Setup()
    {
        BoardSetup setup;
        // Bundle checks and loads work on the real asset directory, so the bundle names expected
        // below come from those assets.
        setup.harness.assetsRoot = KX_ASSETS_DIR;
        setup.records = [](Kestrix::SaveData::PlayerData& data, Kestrix::SaveData::PlayerSettings& settings)
        {
            // The player starts in World2 at level 7; the level is looked for later among the
            // global analytics parameters.
            settings.SetCurrentWorld(WorldId::World2);
            data.ExperienceLevel = 7;
        };
        setup.scene = [this](Engine::Scene& scene)
        {
            Engine::GameObject& object = scene.CreateGameObject("AnimatedSplash");
            auto& director = object.AddComponent<Engine::PlayableDirector>();
            auto timeline = std::make_shared<Engine::TimelineAsset>();
            // Outlasts the splash's default MaxDuration of 1 second, so the timer decides when the
            // switch goes on.
            timeline->duration = 2.0f;
            director.SetPlayableAsset(timeline);
            splash = &object.AddComponent<UI::SplashTimelineControl>();
            splash->timeline = director;
            // The other two layers stay unassigned, which the splash tolerates by skipping layers
            // without an image.
            splash->SwapBg = object.CreateChild("Bg").AddComponent<Engine::UI::Image>();
        };
        // Relies on the scene callback having run already, because it dereferences splash to bind
        // it.
        setup.bindLoop = [this](BoardWorld& world, Di::Container& c)
        {
            c.Bind<ICurrencyTracker>().FromInstance(world.wallet);
            c.Bind<IExperienceTracker>().FromInstance(world.experience);
            c.Bind<Data::WorldSet>().FromInstance(worlds);
            c.Bind<UI::SplashTimelineControl>().FromInstance(*splash);
            // Created here rather than as a plain member because it needs the runtime of the world
            // being built.
            loader = std::make_unique<AssetBundleLoader>(world.harness->runtime());
            c.Bind<AssetBundleLoader>().FromInstance(*loader);
            c.Bind<WorldAssets>().AsSingle();
            c.Bind<Kestrix::DynamicLinks::IDynamicLinkProvider>().FromInstance(links);
            c.Bind<Services::ISocialSdk>().FromInstance(sdk);
            c.Bind<Kestrix::Analytics::FacebookWrapper>().AsSingle();
            c.Bind<Kestrix::Util::Ads::IInterstitialController>().FromInstance(interstitials);
            c.BindInterfacesAndSelfTo<SwitchBiomeCommand>().AsSingle();
            // Tests that do not record the signal have no subscriber for it, so firing it must be
            // allowed without one.
            c.DeclareSignal<Kestrix::Util::Ads::Mediation::AdSignals::HideBanner>().OptionalSubscriber();
        };
        return setup;
    }

    // Bound as a single instance, so repeated calls reach the same command and its remembered
    // target.
    SwitchBiomeCommand& command() { return w.container.Resolve<SwitchBiomeCommand>(); }
    WorldAssets& assets() { return w.container.Resolve<WorldAssets>(); }

    Data::WorldSet worlds;
    std::unique_ptr<AssetBundleLoader> loader;
    Kestrix::Testing::NoDynamicLinks links;
    Engine::Testing::FakeSocialSdk sdk;
    HeldInterstitial interstitials;
    UI::SplashTimelineControl* splash = nullptr;
    // Last member, so it is built after the objects its callbacks bind and destroyed before them;
    // the container never outlives what it refers to.
    BoardWorld w;
};

TEST(SwitchBiomeCommand, FromInsideAWorldItStampsSavesPlaysTheSplashGivesTheAdvertItsTurnThenSwaps)
{
    SwitchWorld s;
    // Gives the switch an open world whose bundles it has to unload.
    s.assets().Load(WorldId::World2);
    auto& banners = s.w.Record<Kestrix::Util::Ads::Mediation::AdSignals::HideBanner>();
    // A fixed clock makes the exit stamp exactly comparable.
    s.w.time.now = Engine::DateTime(2024, 3, 1, 12, 30, 0, Engine::DateTimeKind::Local);
    s.command().SwitchBiomeWithInterstitial(WorldId::World1);
    EXPECT_EQ(s.w.saveManager.playerData.LastExitTime, s.w.time.now);
    EXPECT_EQ(s.w.saveManager.forcedSaves, 1);
    EXPECT_EQ(banners.size(), 1u);
    // A repeated press while the splash runs: its completion is ignored by the splash, so the
    // advert is requested one time.
    s.command().SwitchBiomeWithInterstitial(WorldId::World1);
    // 2.5 s is well past the 1 s splash, so anything still undone is waiting for the advert.
    s.w.harness->StepSeconds(2.5);
    EXPECT_EQ(s.interstitials.asked, std::vector<AdPlacementType>{AdPlacementType::SwitchBiomeInterstitial})
        << "one splash, one advert";
    EXPECT_TRUE(s.w.saveManager.switches.empty()) << "not before the advert ends";
    ASSERT_TRUE(s.interstitials.pending);
    // Ends the advert, which runs the whole swap before the call returns.
    s.interstitials.pending();

    EXPECT_EQ(s.w.saveManager.switches, std::vector<WorldId>{WorldId::World1}) << "the save manager's switch comes last";
    EXPECT_EQ(s.assets().Main()->name(), "daytarnwick-main");
    const auto& events = s.w.analytics.events;
    ASSERT_FALSE(events.empty());
    // The event carries the target world's name, not that of the world being left.
    EXPECT_EQ(events.back(), (Kestrix::Analytics::FakeAnalyticsProvider::Event{"SwitchBiomeButton", {{"ToWorld", "World1"}}}));
    const auto& globals = s.w.analytics.globalParameters;
    EXPECT_NE(std::find(globals.begin(), globals.end(), std::make_pair(std::string("World"), std::string("World1"))), globals.end());
    EXPECT_NE(std::find(globals.begin(), globals.end(), std::make_pair(std::string("XPLevel"), std::string("7"))), globals.end());
}

TEST(SwitchBiomeCommand, FromTheChooserItSwitchesAfterTheSplashWithoutStampOrAdvert)
{
    SwitchWorld s;
    // No world is loaded beforehand, as in the chooser, so the swap also has to cope with nothing
    // to unload.
    s.command().SwitchBiome(WorldId::World3);
    s.w.harness->StepSeconds(2.5);
    EXPECT_EQ(s.w.saveManager.switches, std::vector<WorldId>{WorldId::World3});
    // The stamp still has its minimum value, which shows that this path never wrote it.
    EXPECT_EQ(s.w.saveManager.playerData.LastExitTime, Engine::DateTime::MinValue());
    EXPECT_EQ(s.w.saveManager.forcedSaves, 0);
    EXPECT_TRUE(s.interstitials.asked.empty());
}

TEST(SwitchBiomeCommand, AWorldWithoutBundlesIsRefusedBeforeAnythingChanges)
{
    for (WorldId world : {WorldId::Christmas, WorldId::EventValentine, WorldId::ComingSoon})
    {
        // A fresh fixture for each world keeps the save and error counts from adding up across the
        // loop.
        SwitchWorld s;
        s.assets().Load(WorldId::World2);
        // Both entry points are tried, since each makes its own bundle check.
        s.command().SwitchBiomeWithInterstitial(world);
        s.command().SwitchBiome(world);
        // Gives a wrongly started splash time to finish, so a late switch or advert would be
        // caught below.
        s.w.harness->StepSeconds(2.5);
        EXPECT_EQ(s.w.saveManager.forcedSaves, 0);
        EXPECT_TRUE(s.w.saveManager.switches.empty());
        EXPECT_TRUE(s.interstitials.asked.empty());
        ASSERT_NE(s.assets().Main(), nullptr);
        EXPECT_EQ(s.assets().Main()->name(), "night-main") << "the open world keeps its bundles";
        // One logged error per refused call: two calls, two errors.
        EXPECT_EQ(s.w.harness->Messages(Engine::LogType::Error).size(), 2u);
    }
}

} // namespace
} // namespace Zoravel::Game::Tests
