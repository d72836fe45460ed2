#include "app/SteadyWorld.test.h"
#include "board/butterflies/Butterfly.h"
#include "board/butterflies/ButterflyBonus.h"
#include "board/butterflies/IButterflyBonusData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/testing/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{

using Zoravel::App::Testing::SteadyWorld;

constexpr double FrameBudgetSeconds = 1.0 / 60.0;
constexpr int WaveSize = 8;

} // namespace

// One frame of a running frenzy over the steady world of 25 animals, with a wave of eight
// butterflies flying across it: the bonus accruing the board's income and relabelling its widget,
// the countdown, the spawner dropping a bundle a second onto the full board, the pulses every
// second, and each butterfly's flight. The frenzy is held at 20 seconds left and a butterfly that
// reaches the left side is put back on the right, so every frame is one of the same kind. Reports
// the wall time per frame as a share of the 16.7 ms budget and the heap allocations per frame.
static void BM_FrenzyWithButterfliesFrame(benchmark::State& state)
{
    SteadyWorld world;
    Di::Container& scene = world.scene();
    auto& bonus = scene.Resolve<Zoravel::Animation::ButterflyBonus>();
    auto& frenzy = scene.Resolve<Zoravel::Game::IButterflyBonusData>();
    auto& factory = scene.Resolve<Zoravel::Animation::Butterfly::Factory>();
    bonus.ActivateBonusPeriod();
    for (int frame = 0; frame < 150; ++frame)
        world.Frame();
    if (!frenzy.IsBonusActive())
        throw std::runtime_error("the frenzy did not start");
    std::vector<Engine::Transform*> flying;
    for (int i = 0; i < WaveSize; ++i)
    {
        auto& butterfly = factory.Create(Zoravel::Animation::Butterfly::Type::Butterfly);
        butterfly.Velocity = {-150.0f - 10.0f * static_cast<float>(i), 0.0f, 0.0f};
        butterfly.transform().SetPosition({500.0f - 100.0f * static_cast<float>(i), 100.0f + 40.0f * i, -1.0f});
        flying.push_back(&butterfly.transform());
    }
    for (int frame = 0; frame < 60; ++frame)
        world.Frame();

    std::vector<std::int64_t> counts;
    counts.reserve(1 << 16);
    Engine::Testing::AllocationCounter counter;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        frenzy.SetBonusTimeRemainingSeconds(20.0f);
        for (Engine::Transform* t : flying)
            if (t->position().x < -500.0f)
                t->SetPosition({500.0f, t->position().y, -1.0f});
        counter.Restart();
        world.Frame();
        const std::int64_t made = counter.count();
        if (counts.size() < counts.capacity())
            counts.push_back(made);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["budget_pct"] =
        100.0 * elapsed.count() / static_cast<double>(state.iterations()) / FrameBudgetSeconds;
    std::int64_t total = 0;
    for (const std::int64_t count : counts)
        total += count;
    std::nth_element(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(counts.size() / 2), counts.end());
    state.counters["allocs_median"] = static_cast<double>(counts[counts.size() / 2]);
    state.counters["allocs_mean"] = static_cast<double>(total) / static_cast<double>(counts.size());
    state.counters["butterflies"] = WaveSize;
    state.counters["bonus"] = bonus.BonusAmount();
}
BENCHMARK(BM_FrenzyWithButterfliesFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

