/*
 * Measures how fast a cloud save bundle is turned into bytes and read back from them. TwentyWorlds
 * makes the input for both benchmarks: one starts from the bundle and times GetBytes, the other
 * starts from the bytes and times the parsing constructor. The input is built before the timing
 * loop, so its cost stays out of the results.
 */
#include "core/cloudsave/CloudSaveBundle.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// A device with twenty worlds of about 200 KB of save text each, the largest bundle the game makes.
Kestrix::CloudSave::CloudSaveBundle TwentyWorlds()
{
    Kestrix::CloudSave::CloudSaveBundle::Entries blobs;
    for (int world = 0; world < 20; ++world)
    {
        std::string text = "{\"$type\":\"Kestrix.SaveData.PlayerData, Zoravel\",\"Slots\":{";
        // The current length serves as the key, and since the text grows with each entry no key
        // repeats. The loop ends at the first length of 204,800 or more.
        while (text.size() < 200 * 1024)
            text += "\"" + std::to_string(text.size()) + "\":{\"Type\":7,\"ContainerType\":3},";
        text += "}}";
        blobs.emplace_back(world == 0 ? "data.json" : "data" + std::to_string(world) + ".json", std::move(text));
    }
    return {Engine::Guid::NewGuid(),
            {{"xpLevel", "42"}, {"animalLevel", "17"}, {"hearts", "1.25M"}, {"world", "World3"}, {"version", "0.1.0"}},
            std::move(blobs)};
}

} // namespace

// The bytes of an upload.
static void BM_CloudSaveBundleWrite(benchmark::State& state)
{
    const auto bundle = TwentyWorlds();
    std::size_t size = 0;
    for (auto _ : state)
    {
        const auto bytes = bundle.GetBytes();
        // Kept outside the loop because bytes is gone once the iteration ends.
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_CloudSaveBundleWrite)->Unit(benchmark::kMicrosecond);

// Reading a listed bundle back.
static void BM_CloudSaveBundleParse(benchmark::State& state)
{
    const auto bytes = TwentyWorlds().GetBytes();
    for (auto _ : state)
    {
        const Kestrix::CloudSave::CloudSaveBundle bundle(bytes, "Phone", {});
        benchmark::DoNotOptimize(bundle.JsonBlobs().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CloudSaveBundleParse)->Unit(benchmark::kMicrosecond);
