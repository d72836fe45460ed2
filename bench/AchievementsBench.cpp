/*
 * Measures the achievement system with the whole shipped set active: the cost of counting one
 * fired merge signal and the cost of one progress pass. The fixture wires the real tracker,
 * updater, selector and processor factory to recording save managers and a fake clock. It marks
 * each record as unlocked or completed before initialising the tracker and updater, after which
 * signals reach them over the shared bus. Both benchmarks divide their own elapsed time by the
 * iterations and report it as a share of a 60 Hz frame.
 */
#include "board/grid/BoardSignals.h"
#include "core/data/worlds/AnimalSet.h"
#include "core/testing/FakeClock.h"
#include "core/testing/RecordingRecordSaveManager.h"
#include "core/testing/RecordingSaveManager.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/json/Serializer.h"
#include "platform/runtime/IRandomSource.h"
#include "progression/achievements/AchievementCompletedCommand.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementProcessorFactory.h"
#include "progression/achievements/AchievementRefreshedCommand.h"
#include "progression/achievements/AchievementSelector.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/AchievementStateUpdater.h"
#include "progression/achievements/AchievementTracker.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{

using namespace Kestrix::Achievement;

constexpr double FrameBudgetUs = 1'000'000.0 / 60.0;

// A set that does not parse ends the run with an exception, since timings over an empty set would
// look valid but mean nothing.
AchievementSet ShippedSet()
{
    std::ifstream in(std::string(KX_ASSETS_DIR) + "/Resources/Data/Achievements/AchievementSet.json");
    std::stringstream text;
    text << in.rdbuf();
    auto read = Json::Read<AchievementSet>(text.str());
    if (!read.value)
        throw std::runtime_error("the shipped achievement set does not read: " + read.error);
    return std::move(*read.value);
}

// The two achievement signals are declared with optional subscribers, so firing them with nobody
// listening is not an error.
struct Signals
{
    Signals()
    {
        container.InstallSignalBus();
        Zoravel::Game::DeclareBoardSignals(container);
        Zoravel::Game::DeclareProjectBoardSignals(container);
        container.DeclareSignal<AchievementCompletedCommand::Signal>().OptionalSubscriber();
        container.DeclareSignal<AchievementRefreshedCommand::Signal>().OptionalSubscriber();
    }
    Di::Container container;
};

// The world scene's counting and progress with every record of the shipped set active: those of
// this world or of every world counting, those of other worlds waiting to be claimed (which keeps
// their processors too). The periods were refreshed today, so no pass rolls them over.
struct Achievements
{
    Achievements()
    {
        player.settings.SetCurrentWorld(Zoravel::Game::WorldId::World1);
        player.playerData.MaxUnlockLevel = 5;
        // Twelve named animals, Animal1 to Animal12, for the factory, which received this set by
        // reference or copy rules of its own when the members were made.
        for (int level = 1; level <= 12; ++level)
            animals.Animals.emplace_back().AnimalName = "Animal" + std::to_string(level);
        auto& state = saves.data;
        state.RefreshSnapshot(AchievementRefresh::Daily);
        state.RefreshSnapshot(AchievementRefresh::Weekly);
        for (const auto& record : set.Achievements)
        {
            // A record without a world belongs to all of them and counts here too. One for World1
            // or None becomes Unlocked, while one for any other world becomes Completed.
            const bool here = record->WorldId == Zoravel::Game::WorldId::None ||
                              record->WorldId == Zoravel::Game::WorldId::World1;
            state.SetAchievementStatus(record->AchievementId,
                                       here ? AchievementStatus::Unlocked : AchievementStatus::Completed);
        }
        // Initialising comes after the loop so that both start from the filled record; done
        // earlier, they would meet a record without these statuses.
        tracker.Initialize();
        updater.Initialize();
    }

    // The members depend on each other from top to bottom: `bus` refers into the container of
    // `signals`, and the tracker, which takes the updater, factory and selector, has to stay last.
    AchievementSet set = ShippedSet();
    Signals signals;
    Di::SignalBus& bus = signals.container.Resolve<Di::SignalBus>();
    Kestrix::Testing::RecordingRecordSaveManager<Kestrix::SaveData::AchievementState> saves;
    Kestrix::Testing::RecordingSaveManager player;
    Kestrix::Testing::FakeClock clock;
    Zoravel::Data::AnimalSet animals;
    // The fixed seed makes the random choices repeat from run to run, which keeps the timings
    // comparable.
    Engine::RandomSource random{7};
    AchievementStateUpdater updater{saves, bus, clock};
    AchievementProcessorFactory factory{saves, animals, player};
    AchievementSelector selector{set, player, random};
    AchievementTracker tracker{set, factory, bus, selector, saves, player, updater};
};

// Expects the time of a single iteration, so callers divide first: 100 microseconds gives about
// 0.006.
void ReportAgainstFrame(benchmark::State& state, double microseconds)
{
    state.counters["frame_share"] = microseconds / FrameBudgetUs;
}

} // namespace

// One merge counted: its three keys built and added to.
static void BM_AchievementsCountOneStatSignal(benchmark::State& state)
{
    // The fixture and the signal are made once, outside the timing. The record is not reset
    // between iterations, so its counts keep growing through the run.
    Achievements achievements;
    const Kestrix::Achievement::AnimalMergeSignal merge{Zoravel::Game::WorldId::World1, 3, 1};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        achievements.bus.Fire(merge);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    ReportAgainstFrame(state, us / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AchievementsCountOneStatSignal);

// One progress pass over every active processor (nothing completes).
static void BM_AchievementsProgressPassWithTheWholeSetActive(benchmark::State& state)
{
    Achievements achievements;
    auto& record = achievements.saves.data;
    const auto start = std::chrono::steady_clock::now();
    // Calls the pass directly instead of waiting for whatever triggers it in play, so one
    // iteration is exactly one pass.
    for (auto _ : state)
        achievements.tracker.ProcessActiveAchievements(record);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    ReportAgainstFrame(state, us / static_cast<double>(state.iterations()));
    // Read from the record after the run, this tells how many processors the time was spread over.
    state.counters["processors"] = static_cast<double>(record.AchievementProcessorMetadata.size());
}
BENCHMARK(BM_AchievementsProgressPassWithTheWholeSetActive);
