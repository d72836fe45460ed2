#include "core/save/AndroidSaveManager.h"
#include "core/save/FileIO.h"
#include "core/save/SaveWriter.h"
#include "core/save/SavePath.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/util/errors/ErrorEvents.h"
#include "platform/engine/Runtime.h"
#include "platform/json/Serializer.h"
#include "platform/testing/Harness.h"
#include "SideBySide.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace
{
// A global record of a long-time player: many accessories, worn placements and badges.
Kestrix::SaveData::PlayerSettings BusySettings()
{
    using Zoravel::Game::WorldId;
    Kestrix::SaveData::PlayerSettings settings;
    for (int i = 0; i < 300; ++i)
    {
        const auto id = static_cast<Zoravel::Data::AccessoryId>(i);
        settings.AccessoryInventory[id] = 1 + i % 3;
        settings.AccessoriesUnlocked[id] = true;
    }
    for (int animal = 0; animal < 40; ++animal)
        for (const WorldId world : {WorldId::World1, WorldId::World2, WorldId::World3, WorldId::World4})
            settings.AccessoriesActive[{world, animal}] = static_cast<Zoravel::Data::AccessoryId>(animal);
    for (const WorldId world : {WorldId::World1, WorldId::World2, WorldId::World3, WorldId::World4})
    {
        settings.UnlockedWorlds.push_back(world);
        settings.ExperienceLevel[world] = 40;
        settings.CoinBalance[world] = 1.25e12f;
    }
    return settings;
}

// A world well into play: a full board of 50 slots.
void FillBoard(Kestrix::SaveData::IPlayerData& world)
{
    for (int slot = 0; slot < 50; ++slot)
        world.Slots[slot] = {slot % 12, Zoravel::Game::ContainerType::None};
    world.MergeCount = 4000;
    world.ExperienceLevel = 30;
}

// A player save manager on a fresh folder of the harness, holding a busy pair of records; its
// file service makes the writes in the call, or on the save writer as the game does.
struct BusyManager
{
    explicit BusyManager(bool onTheWriter)
    {
        Kestrix::SaveData::SavePath::Reset();
        harness.SetWallClock(now);
        if (onTheWriter)
            files.emplace(writer);
        else
            files.emplace();
        manager.emplace(handler, *files, std::vector<Kestrix::SaveData::IPlayerDataFix*>{}, errors,
                        std::vector<Kestrix::SaveData::IPlayerSettingsFix*>{}, harness.runtime().scenes(),
                        harness.runtime().application());
        static_cast<Kestrix::SaveData::PlayerSettings&>(manager->Settings()) = BusySettings();
        FillBoard(manager->PlayerData());
        manager->Tick();
    }
    ~BusyManager() { Kestrix::SaveData::SavePath::Reset(); }

    // A change to both records, as a merge and a payment make.
    void Change()
    {
        ++manager->PlayerData().MergeCount;
        ++manager->Settings().GemBalance;
    }

    // Moves the wall clock past the save interval, so the next request writes.
    void NextInterval()
    {
        now = now + Engine::TimeSpan::FromSeconds(Kestrix::SaveData::SaveManager::MaxSaveIntervalSeconds);
        harness.SetWallClock(now);
    }

    Engine::Testing::Harness harness{Options()};
    Engine::DateTime now = Engine::DateTime(2024, 5, 1, 10, 0, 0, Engine::DateTimeKind::Utc);
    Kestrix::SaveData::Tests::RecordingExceptionHandler handler;
    Kestrix::Util::SaveWriter writer;
    std::optional<Kestrix::Util::FileIO> files;
    Kestrix::Util::ErrorEvents errors;
    std::optional<Kestrix::SaveData::AndroidSaveManager> manager;

private:
    static Engine::Testing::Harness::Options Options()
    {
        Engine::Testing::Harness::Options options;
        options.wallClockFollowsFrames = false;
        return options;
    }
};
} // namespace

// The save text of a busy global record, as every forced or throttled settings write makes it.
static void BM_PlayerSettingsSaveText(benchmark::State& state)
{
    const auto settings = BusySettings();
    std::string text;
    for (auto _ : state)
    {
        text.clear();
        Json::WriteTo(text, settings);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlayerSettingsSaveText);

// Beside nlohmann::json's dump() of the same document: the goal is at most a third of its time.
static void BM_PlayerSettingsSaveTextVersusDump(benchmark::State& state)
{
    const auto settings = BusySettings();
    const nlohmann::json document = nlohmann::json::parse(Json::Write(settings));
    Bench::SideBySide(
        state, 0.33, [&] { benchmark::DoNotOptimize(Json::Write(settings)); },
        [&] { benchmark::DoNotOptimize(document.dump()); });
}
BENCHMARK(BM_PlayerSettingsSaveTextVersusDump);

// A tick that handles a world request inside the 15-second window: the common case while a world
// is open (heart income asks every second), which writes nothing and raises the change event.
static void BM_SaveManagerDroppedRequest(benchmark::State& state)
{
    Engine::Testing::Harness harness;
    harness.SetWallClock(
        Engine::DateTime(2024, 5, 1, 10, 0, 0, Engine::DateTimeKind::Utc)); // stays inside the window
    Kestrix::SaveData::SavePath::Reset();
    Kestrix::SaveData::Tests::RecordingExceptionHandler handler;
    Kestrix::Util::FileIO files;
    Kestrix::Util::ErrorEvents errors;
    Kestrix::SaveData::AndroidSaveManager manager(handler, files, {}, errors, {}, harness.runtime().scenes(),
                                                  harness.runtime().application());
    manager.RequestSave();
    manager.Tick(); // the first write
    int events = 0;
    Engine::ScopedConnection changed = manager.OnPlayerDataChanged().Add([&](auto&) { ++events; });
    for (auto _ : state)
    {
        manager.RequestSave();
        manager.Tick();
    }
    benchmark::DoNotOptimize(events);
    Kestrix::SaveData::SavePath::Reset();
}
BENCHMARK(BM_SaveManagerDroppedRequest);

// The frame-side cost of a tick that writes both records (a world and a global request once the
// interval has passed): what the main thread spends on a save. With the writes made in the call
// (the frame waits for the disk) and on the writer (the frame makes the texts and hands them
// over; the writer's own time is not counted).
static void BM_SaveManagerWritingTick(benchmark::State& state, bool onTheWriter)
{
    BusyManager busy(onTheWriter);
    for (auto _ : state)
    {
        state.PauseTiming();
        busy.NextInterval();
        busy.Change();
        if (onTheWriter)
            busy.files->Flush(); // each frame finds the writer idle, as 15 seconds apart it would
        state.ResumeTiming();
        busy.manager->RequestSave();
        busy.manager->RequestSaveSettings();
        busy.manager->Tick();
    }
}
BENCHMARK_CAPTURE(BM_SaveManagerWritingTick, InTheCall, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveManagerWritingTick, OnTheWriter, true)->Unit(benchmark::kMicrosecond);

// The frame-side cost of a forced write of both records, as a level-up or a purchase makes it.
static void BM_SaveManagerForceSave(benchmark::State& state, bool onTheWriter)
{
    BusyManager busy(onTheWriter);
    for (auto _ : state)
    {
        state.PauseTiming();
        busy.Change();
        if (onTheWriter)
            busy.files->Flush();
        state.ResumeTiming();
        busy.manager->ForceSave();
    }
}
BENCHMARK_CAPTURE(BM_SaveManagerForceSave, InTheCall, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveManagerForceSave, OnTheWriter, true)->Unit(benchmark::kMicrosecond);
