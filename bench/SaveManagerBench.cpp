#include "core/save/AndroidSaveManager.h"
#include "core/save/FileIO.h"
#include "core/save/SavePath.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/util/errors/ErrorEvents.h"
#include "platform/engine/Runtime.h"
#include "platform/json/Serializer.h"
#include "platform/testing/Harness.h"
#include "SideBySide.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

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
