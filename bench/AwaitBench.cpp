#include "app/SteadyWorld.test.h"
#include "devtools/testing/AsyncTest.h"
#include "platform/async/RoutineHost.h"
#include "platform/engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr double FrameBudgetSeconds = 1.0 / 60.0;
// Well inside the waits' two minutes: the waits are started again this often, untimed.
constexpr int FramesPerRound = 60 * 60;

// A script holding path waits for objects that never show, so each searches the scene every
// frame.
class PendingWaits final : public Kestrix::Testing::AsyncTest
{
public:
    PendingWaits(Engine::Runtime& runtime, Engine::EventSystem& events, int count) : AsyncTest(runtime, events)
    {
        for (int i = 0; i < count; ++i)
            waits_.push_back(Await().Path("CameraCanvas/pnlNeverShown" + std::to_string(i)).IsActive());
    }

private:
    std::vector<Async::RoutineHandle> waits_;
};

} // namespace

// One frame of the whole game in its world scene (a minute after it opened on a board of hatched
// animals) while a script waits on the given number of scene paths. "budget_pct" is the wall time
// per frame as a percentage of the 16.7 ms a frame has at 60 frames a second.
static void BM_WorldSceneFrameWithPathWaits(benchmark::State& state)
{
    Zoravel::App::Testing::SteadyWorld world;
    const int count = static_cast<int>(state.range(0));
    auto waits = std::make_unique<PendingWaits>(world.game().runtime(), world.game().events(), count);
    std::chrono::duration<double> timed{};
    int frames = 0;
    for (auto _ : state)
    {
        if (++frames % FramesPerRound == 0)
        {
            state.PauseTiming();
            waits = std::make_unique<PendingWaits>(world.game().runtime(), world.game().events(), count);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        world.Frame();
        timed += std::chrono::steady_clock::now() - start;
    }
    state.counters["waits"] = count;
    state.counters["budget_pct"] = 100.0 * timed.count() / static_cast<double>(state.iterations()) / FrameBudgetSeconds;
}
BENCHMARK(BM_WorldSceneFrameWithPathWaits)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
