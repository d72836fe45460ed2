#include "platform/engine/Event.h"

#include <benchmark/benchmark.h>

// One invocation of an event with a typical number of listeners.
static void BM_EventInvoke(benchmark::State& state)
{
    Engine::Event<int> event;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        event.Add([&sum](int n) { sum += n; }).Release();
    for (auto _ : state)
        event.Invoke(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(8)->Arg(64);
