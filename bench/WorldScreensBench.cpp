#include "app/SteadyWorld.test.h"
#include "board/store/StoreItemView.h"
#include "board/store/StoreView.h"
#include "board/worlds/ScrollRectSnap.h"
#include "board/worlds/WorldSelectorView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/AllocationCounter.h"
#include "platform/ui/ScrollRect.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace
{

using Zoravel::App::Testing::SteadyWorld;

constexpr double FrameBudgetSeconds = 1.0 / 60.0;

Engine::Scene& SceneOf(SteadyWorld& world)
{
    return world.game().runtime().scenes().activeScene();
}

// Steps frames through `frame`, reporting the wall time per frame as a share of the 16.7 ms a
// frame has ("budget_pct") and the heap allocations of a frame on the main thread.
template <class Frame>
void RunFrames(benchmark::State& state, Frame frame)
{
    std::vector<std::int64_t> counts;
    counts.reserve(1 << 16);
    Engine::Testing::AllocationCounter counter;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        counter.Restart();
        frame();
        const std::int64_t made = counter.count();
        if (counts.size() < counts.capacity())
            counts.push_back(made);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["budget_pct"] =
        100.0 * elapsed.count() / static_cast<double>(state.iterations()) / FrameBudgetSeconds;
    if (counts.empty())
        return;
    std::int64_t total = 0;
    for (const std::int64_t count : counts)
        total += count;
    std::nth_element(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(counts.size() / 2), counts.end());
    state.counters["allocs_median"] = static_cast<double>(counts[counts.size() / 2]);
    state.counters["allocs_max"] = static_cast<double>(*std::max_element(counts.begin(), counts.end()));
    state.counters["allocs_mean"] = static_cast<double>(total) / static_cast<double>(counts.size());
}

} // namespace

// One frame of the world with the animal store open over it: a row per animal of the day world
// above the bundles' own (38 of the 40-row pool), each row's buy button following the hearts, the
// special delivery's countdown and the board's space, besides the world's own frame.
static void BM_OpenStoreFrame(benchmark::State& state)
{
    SteadyWorld world;
    auto* store = SceneOf(world).FindComponent<Kestrix::Views::StoreView>(true);
    if (store == nullptr)
        throw std::runtime_error("the world scene has no store");
    store->Show();
    for (int frame = 0; frame < 120; ++frame)
        world.Frame();
    int rows = 0;
    for (auto* row : SceneOf(world).FindComponents<Kestrix::Views::StoreItemView>())
        rows += row->gameObject().activeInHierarchy() ? 1 : 0;
    RunFrames(state, [&world] { world.Frame(); });
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenStoreFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// One frame of the world selector's carousel while it glides over every card: pushed to one end
// at the next world button's speed, it slows, snaps and is pushed back to the other, so each frame
// rescales the cards by their distance from the centre or glides the nearest into place.
static void BM_SelectorCarouselFrame(benchmark::State& state)
{
    SteadyWorld world;
    auto* selector = SceneOf(world).FindComponent<Zoravel::Views::WorldSelectorView>(true);
    if (selector == nullptr)
        throw std::runtime_error("the world scene has no world selector");
    selector->QueueForDisplay();
    for (int frame = 0; frame < 120; ++frame)
        world.Frame();
    Zoravel::UI::ScrollRectSnap& carousel = *selector->scrollRect;
    auto* scroll = carousel.gameObject().GetComponent<Engine::UI::ScrollRect>();
    const int cards = static_cast<int>(selector->cards().size());
    if (scroll == nullptr || cards < 2)
        throw std::runtime_error("the selector shows no carousel of cards");
    float push = -6400.0f;
    RunFrames(state,
              [&]
              {
                  if (std::abs(scroll->velocity().x) < 1.0f)
                  {
                      if (carousel.CurrentIndex() == 0)
                          push = -6400.0f;
                      else if (carousel.CurrentIndex() == cards - 1)
                          push = 6400.0f;
                      carousel.SetVelocity(push, 0.0f);
                  }
                  world.Frame();
              });
    state.counters["cards"] = cards;
}
BENCHMARK(BM_SelectorCarouselFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
