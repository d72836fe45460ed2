#include "WorldLikeRecord.h"
#include "platform/json/Serializer.h"

#include <benchmark/benchmark.h>

#include <string>

// Serialising a world record into its save text (the buffer is reused, as a save loop would).
static void BM_JsonWriteWorldRecord(benchmark::State& state)
{
    const auto record = Bench::WorldLikeRecord::Busy();
    std::string text;
    for (auto _ : state)
    {
        text.clear();
        Json::WriteTo(text, record);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonWriteWorldRecord);

// Parsing the save text back into a record.
static void BM_JsonReadWorldRecord(benchmark::State& state)
{
    const std::string text = Json::Write(Bench::WorldLikeRecord::Busy());
    for (auto _ : state)
    {
        auto read = Json::Read<Bench::WorldLikeRecord>(text);
        benchmark::DoNotOptimize(read.value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonReadWorldRecord);
