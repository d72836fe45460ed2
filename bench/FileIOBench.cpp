#include "WorldLikeRecord.h"
#include "core/save/FileIO.h"
#include "core/save/SaveWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{
// A folder of the system's temporary area for one benchmark, removed afterwards.
class BenchFolder
{
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kx-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a folder for the benchmark");
        path_ = pattern;
    }
    ~BenchFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
} // namespace

// One save of a world record: serialise, write the temporary file through to the disk, keep
// the old file as the backup, rename, flush the folder.
static void BM_FileIOSaveWorldRecord(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.File("data.json");
    Kestrix::Util::FileIO files;
    auto record = Bench::WorldLikeRecord::Busy();
    files.SaveDataToFile(record, path);
    for (auto _ : state)
    {
        ++record.MergeCount;
        files.SaveDataToFile(record, path);
    }
}
BENCHMARK(BM_FileIOSaveWorldRecord)->Unit(benchmark::kMicrosecond);

// The caller's part of a save of a world record handed to the writer: serialise and hand over.
// The writer is idle at each hand-over, as between two saves of a game it is.
static void BM_FileIOQueueWorldRecord(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.File("data.json");
    Kestrix::Util::SaveWriter writer;
    Kestrix::Util::FileIO files(writer);
    auto record = Bench::WorldLikeRecord::Busy();
    files.SaveDataToFile(record, path);
    for (auto _ : state)
    {
        state.PauseTiming();
        ++record.MergeCount;
        files.Flush();
        state.ResumeTiming();
        benchmark::DoNotOptimize(files.QueueSaveDataToFile(record, path));
    }
}
BENCHMARK(BM_FileIOQueueWorldRecord)->Unit(benchmark::kMicrosecond);

// One load of a world record: read the file and parse it.
static void BM_FileIOLoadWorldRecord(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.File("data.json");
    Kestrix::Util::FileIO files;
    files.SaveDataToFile(Bench::WorldLikeRecord::Busy(), path);
    for (auto _ : state)
    {
        auto record = files.LoadFromJson<Bench::WorldLikeRecord>(path);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_FileIOLoadWorldRecord)->Unit(benchmark::kMicrosecond);
