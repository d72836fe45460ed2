#include "board/economy/ActiveBoosts.h"
#include "board/economy/BoostViewSignals.h"
#include "board/economy/OfflineCurrency.h"
#include "core/data/GameData.h"
#include "core/save/ActiveBoostItem.h"
#include "core/testing/FakeClock.h"
#include "core/testing/RecordingSaveManager.h"
#include "platform/di/SignalBus.h"

#include <benchmark/benchmark.h>

namespace
{

// A running list of `count` boosts of three kinds, a minute apart, all still running.
struct RunningBoosts
{
    explicit RunningBoosts(int count)
    {
        for (auto [name, minutes, multiplier] : {std::tuple{"5m2x", 5, 2}, {"1h2x", 60, 2}, {"1h3x", 60, 3}})
        {
            Kestrix::Data::BoostData boost;
            boost.Name = name;
            boost.DurationMinutes = minutes;
            boost.Multiplier = multiplier;
            gameData.Boosts.push_back(boost);
        }
        signals.Declare<Zoravel::Views::UpdateActiveBoostsSignal>();
        const Engine::DateTime now = Engine::DateTime::Now();
        for (int i = 0; i < count; ++i)
            saves.settings.ActiveBoosts.push_back(
                {gameData.Boosts[static_cast<std::size_t>(i % 3)].Name, now.AddMinutes(-i % 3)});
    }

    Kestrix::Testing::RecordingSaveManager saves;
    Zoravel::Data::GameData gameData;
    Di::SignalBus signals;
    Kestrix::Testing::FakeClock clock;
    Zoravel::Game::ActiveBoosts boosts{saves, gameData, signals, clock};
};

// The heart income asks for it every second, the top bar and the boost screen on each change.
void BM_TotalMultiplier(benchmark::State& state)
{
    RunningBoosts running(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(running.boosts.TotalMultiplier());
}
BENCHMARK(BM_TotalMultiplier)->Arg(3)->Arg(100)->Arg(300);

// The hearts of an hour away over the same list, once per welcome back.
void BM_OfflineAmount(benchmark::State& state)
{
    RunningBoosts running(static_cast<int>(state.range(0)));
    const Engine::DateTime exit = Engine::DateTime::Now();
    for (auto _ : state)
        benchmark::DoNotOptimize(Zoravel::Game::OfflineCurrency::OfflineHearts(
            running.saves.settings.ActiveBoosts, running.boosts, exit, 3600.0, 10.0, false));
}
BENCHMARK(BM_OfflineAmount)->Arg(3)->Arg(100)->Arg(300);

} // namespace
