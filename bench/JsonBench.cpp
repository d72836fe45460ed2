// The save form of a world record, written and read, side by side with nlohmann::json doing the
// same on the same document: dump() of it, and parse() of its text.
#include "SideBySide.h"
#include "WorldLikeRecord.h"
#include "platform/json/Serializer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace
{

// Serialising a world record into its save text (the buffer is reused, as a save loop would).
void BM_JsonWriteWorldRecord(benchmark::State& state)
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
void BM_JsonReadWorldRecord(benchmark::State& state)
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

// The goal: at most a third of dump()'s time, each side making a new text.
void BM_JsonWriteVersusDump(benchmark::State& state)
{
    const auto record = Bench::WorldLikeRecord::Busy();
    const nlohmann::json document = nlohmann::json::parse(Json::Write(record));
    Bench::SideBySide(
        state, 0.33, [&] { benchmark::DoNotOptimize(Json::Write(record)); },
        [&] { benchmark::DoNotOptimize(document.dump()); });
}
BENCHMARK(BM_JsonWriteVersusDump);

// The goal: reading into the record in at most half of parse()'s time for its document.
void BM_JsonReadVersusParse(benchmark::State& state)
{
    const std::string text = Json::Write(Bench::WorldLikeRecord::Busy());
    Bench::SideBySide(
        state, 0.5, [&] { benchmark::DoNotOptimize(Json::Read<Bench::WorldLikeRecord>(text).value); },
        [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); });
}
BENCHMARK(BM_JsonReadVersusParse);

} // namespace
