#include "app/GameHost.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/testing/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace
{

// Frames until the world scene is up with its container, counting its first frame.
std::int64_t RunToFirstWorldFrame(Zoravel::App::GameHost& game)
{
    Engine::Runtime& runtime = game.runtime();
    for (std::int64_t frame = 1; frame <= 2000; ++frame)
    {
        runtime.Step(1.0 / 60.0);
        Engine::Scene& scene = runtime.scenes().activeScene();
        auto* context = scene.FindComponent<Di::SceneContext>(true);
        if (scene.name() == "Main" && context != nullptr && context->container() != nullptr)
        {
            runtime.Step(1.0 / 60.0);
            return frame + 1;
        }
    }
    throw std::runtime_error("the world scene never opened");
}

// The cold start of a headless run, from building the engine and asking for the loading scene to
// the first frame of the world: a first run on an empty data folder (privacy agreed, the day world
// picked, its splash played) or a later run on the folder a first run left. The frames counter is
// the frames stepped; the splash holds one second of game time of them.
void ColdStart(benchmark::State& state, bool laterRun)
{
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto folder = std::make_unique<Engine::Testing::TempFolder>();
        Zoravel::App::LaunchOptions options;
        options.dataDir = folder->path();
        options.agreePrivacy = true;
        if (laterRun)
        {
            Zoravel::App::GameHost first(options, KX_ASSETS_DIR);
            RunToFirstWorldFrame(first);
        }
        state.ResumeTiming();

        auto game = std::make_unique<Zoravel::App::GameHost>(options, KX_ASSETS_DIR);
        frames = RunToFirstWorldFrame(*game);

        // The run's end and the folder's removal are not part of the start.
        state.PauseTiming();
        game.reset();
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
}

} // namespace

BENCHMARK_CAPTURE(ColdStart, FirstRun, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ColdStart, LaterRun, true)->Unit(benchmark::kMillisecond);
