#include "core/settings/FirebaseServerSettings.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/FakeApplicationLifecycle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/FakeRemoteConfig.h"
#include "platform/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace
{

// The remote settings with their defaults handed over, as per-frame readers meet them.
struct Settings
{
    Settings()
    {
        harness.RegisterScene("Run", 0, [](Engine::Scene&) {});
        harness.LoadScene("Run");
        service = &harness.activeScene()
                       .CreateGameObject("Settings")
                       .AddComponent<Kestrix::Util::FirebaseServerSettings>();
        service->Construct(analytics, lifecycle, remoteConfig, nullptr);
        harness.Step();
    }

    Engine::Testing::FakeRemoteConfig remoteConfig;
    Kestrix::Analytics::FakeAnalyticsProvider analytics;
    Kestrix::Testing::FakeApplicationLifecycle lifecycle;
    Engine::Testing::Harness harness;
    Kestrix::Util::FirebaseServerSettings* service = nullptr;
};

} // namespace

// A read after the first: one map look-up, no call into the service and no conversion.
static void BM_SettingsCachedFloatRead(benchmark::State& state)
{
    Settings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.service->ButterflyBonusTickMultiplier());
}
BENCHMARK(BM_SettingsCachedFloatRead);

static void BM_SettingsCachedTextRead(benchmark::State& state)
{
    Settings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.service->AnimalEarnRateModifiers());
}
BENCHMARK(BM_SettingsCachedTextRead);

// The world list is parsed afresh from the cached texts on every call.
static void BM_SettingsAvailableWorlds(benchmark::State& state)
{
    Settings settings;
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.service->GetAvailableWorlds());
}
BENCHMARK(BM_SettingsAvailableWorlds);
