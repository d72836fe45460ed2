/*
 * One end-to-end test runs the remote settings and both analytics layers in one container over
 * local services, and follows the values from a JSON file to the getters of IServerSettings.
 * Calling Init on the analytics front starts the chain: analytics becomes ready, the settings
 * fetch and activate, and OnSettingsUpdated is raised. Frames stepped by the harness move all of
 * this along, since each Update phase ticks the container. The file must be written before a fetch
 * begins, and the listener must be added before Init, or the first update would go uncounted.
 */
#include "core/analytics/AnalyticsReadySignal.h"
#include "core/analytics/FirebaseAnalyticsProvider.h"
#include "core/analytics/MultiplexingAnalyticsProvider.h"
#include "core/settings/FirebaseServerSettings.h"
#include "core/util/lifecycle/ApplicationLifecycle.h"
#include "core/util/lifecycle/AsyncProcessor.h"
#include "platform/di/Container.h"
#include "platform/engine/Device.h"
#include "platform/engine/Runtime.h"
#include "platform/services/analytics/LocalAdvertisingIdentifier.h"
#include "platform/services/analytics/LocalAnalytics.h"
#include "platform/services/remoteconfig/LocalRemoteConfig.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace Kestrix::Util
{
namespace
{

// The remote settings and the analytics front bound as the project container binds them, on
// the local services: values come from a JSON file once analytics has started.
TEST(RemoteSettingsWiring, ALocalRunBecomesReadyWithTheValuesOfItsFile)
{
    // Declared first and so destroyed last: the services, the container and the connections below
    // all go before the runtime they work with.
    Engine::Testing::Harness harness;
    const auto valuesFile = harness.dataRoot() / "remote-config.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything reads it.
    std::ofstream(valuesFile)
        << R"({"TestGroup": "B", "AvailableWorlds": "World2,World1", "GiftUnlockChance": 0.25})";
    Services::LocalRemoteConfig remoteConfig(valuesFile);
    Services::LocalAnalytics analyticsService(harness.dataRoot() / "analytics");
    Services::LocalAdvertisingIdentifier advertising; // none: ready a second after the start
    harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
    harness.LoadScene("Run");

    Di::Container container;
    container.AttachScene(harness.runtime(), nullptr);
    container.InstallSignalBus();
    container.DeclareSignal<Analytics::AnalyticsReadySignal>().OptionalSubscriber();
    container.Bind<Services::IRemoteConfig>().FromInstance<Services::IRemoteConfig>(remoteConfig);
    container.Bind<Services::IAnalyticsService>().FromInstance<Services::IAnalyticsService>(analyticsService);
    container.Bind<Services::IAdvertisingIdentifier>().FromInstance<Services::IAdvertisingIdentifier>(
        advertising);
    container.Bind<Engine::Device>().FromInstance(harness.runtime().device());
    container.Bind<IApplicationLifecycle>()
        .To<ApplicationLifecycle>()
        .FromNewComponentOnNewGameObject()
        .AsSingle();
    container.Bind<IAsyncProcessor>().To<AsyncProcessor>().FromNewComponentOnNewGameObject().AsSingle();
    container.BindInterfacesAndSelfTo<Analytics::FirebaseAnalyticsProvider>().AsSingle().NonLazy();
    container.Bind<Analytics::IAnalyticsProvider>()
        .To<Analytics::MultiplexingAnalyticsProvider>()
        .AsSingle()
        .NonLazy();
    container.Bind<IServerSettings>()
        .To<FirebaseServerSettings>()
        .FromNewComponentOnNewGameObject()
        .AsSingle()
        .NonLazy();
    container.Start();
    // The callback holds the container by reference; declared after it, this connection is
    // destroyed before it.
    Engine::ScopedConnection ticks =
        harness.runtime().AddFrameCallback(Engine::FramePhase::Update, [&] { container.Tick(); });

    IServerSettings& settings = container.Resolve<IServerSettings>();
    int updates = 0;
    Engine::ScopedConnection listener =
        settings.OnSettingsUpdated().Add([&](IServerSettings&) { ++updates; });
    // These frames pass without Init, so they show that time alone does not make the settings
    // ready.
    harness.Step(30);
    EXPECT_FALSE(settings.IsReady()) << "nothing is fetched before analytics starts";
    EXPECT_EQ(settings.TestGroup(), "None");

    container.Resolve<Analytics::IAnalyticsProvider>().Init(); // the privacy agreement's starter
    ASSERT_TRUE(harness.StepUntil([&] { return settings.IsReady(); }, 200));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(settings.TestGroup(), "B");
    // 0.25 is a power of two and exact in binary, so plain equality holds for the float.
    EXPECT_EQ(settings.GiftUnlockChance(), 0.25f);
    // ElementsAre also checks the order: World2 stays ahead of World1, as in the file.
    EXPECT_THAT(settings.GetAvailableWorlds(),
                ::testing::ElementsAre(Zoravel::Game::WorldId::World2, Zoravel::Game::WorldId::World1));

    // A resume fetches again.
    std::ofstream(valuesFile) << R"({"TestGroup": "C"})";
    harness.Pause();
    harness.Resume();
    // The counter stands at 1 from the first fetch, so 2 means that the resume brought exactly one
    // more update.
    ASSERT_TRUE(harness.StepUntil([&] { return updates == 2; }, 10));
    EXPECT_EQ(settings.TestGroup(), "C");
    container.Dispose();
}

} // namespace
} // namespace Kestrix::Util
