// The per-frame cost of the engine: behaviours with and without Update, routines waiting for the
// next frame, and component look-ups by interface.
#include "platform/async/Routine.h"
#include "platform/async/RoutineHost.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

// The hook does next to nothing, so the measured time is mostly that of the engine reaching each
// behaviour.
class Ticker final : public Engine::Behaviour
{
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// Overrides no per-frame hook: after its first frame it costs nothing.
class Idle final : public Engine::Behaviour
{
};

// Not related to Engine::Component, so the look-up has to get from a component to another of its
// bases.
struct IMarker
{
    virtual ~IMarker() = default;
};

class Marked final : public Engine::Component, public IMarker
{
};

Engine::RuntimeOptions Options()
{
    Engine::RuntimeOptions options;
    // The process id keeps two bench programs running at once out of each other's folder. Within
    // one process the path is the same for each runtime, and every benchmark here removes it at
    // its end.
    options.dataRoot = std::filesystem::temp_directory_path() / ("kx-bench-" + std::to_string(getpid()));
    return options;
}

template <class B>
void StepWithBehaviours(benchmark::State& state)
{
    Engine::Runtime runtime(Options());
    Engine::Scene& scene = runtime.scenes().activeScene();
    for (int i = 0; i < state.range(0); ++i)
        scene.CreateGameObject().AddComponent<B>();
    // One step ahead of the timing, so that first-frame work is not counted.
    runtime.Step(1.0 / 60.0);
    for (auto _ : state)
        runtime.Step(1.0 / 60.0);
    // One item is one behaviour in one frame: 500 iterations with 10,000 behaviours make 5,000,000
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(runtime.dataRoot());
}

void StepWithUpdatingBehaviours(benchmark::State& state)
{
    StepWithBehaviours<Ticker>(state);
}
void StepWithIdleBehaviours(benchmark::State& state)
{
    StepWithBehaviours<Idle>(state);
}

// Never finishes, so the number of waiting routines stays the same however many frames are run.
Async::Routine EveryFrame()
{
    while (true)
        co_await Async::NextFrame();
}

void StepWithRoutines(benchmark::State& state)
{
    Engine::Runtime runtime(Options());
    Async::RoutineHost host(runtime.routines());
    for (int i = 0; i < state.range(0); ++i)
        host.StartCoroutine(EveryFrame());
    for (auto _ : state)
        runtime.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(runtime.dataRoot());
}

void GetComponentByInterface(benchmark::State& state)
{
    Engine::Runtime runtime(Options());
    Engine::GameObject& object = runtime.scenes().activeScene().CreateGameObject();
    object.AddComponent<Ticker>();
    object.AddComponent<Idle>();
    // The match is added after two components that lack the interface.
    object.AddComponent<Marked>();
    for (auto _ : state)
        benchmark::DoNotOptimize(object.GetComponent<IMarker>());
    std::filesystem::remove_all(runtime.dataRoot());
}

} // namespace

// The two sizes show whether the cost per behaviour holds as their number grows a hundredfold.
BENCHMARK(StepWithUpdatingBehaviours)->Arg(100)->Arg(10000);
BENCHMARK(StepWithIdleBehaviours)->Arg(100)->Arg(10000);
BENCHMARK(StepWithRoutines)->Arg(100)->Arg(10000);
BENCHMARK(GetComponentByInterface);
