#include "core/save/FileIO.h"
#include "core/save/SampleRecord.test.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/save/SaveWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Kestrix::SaveData::Tests
{
namespace
{

// A record whose content tells whether it is whole: every entry derives from the version.
SampleRecord Numbered(int version)
{
    SampleRecord record;
    record.Version = version;
    record.Name = "record " + std::to_string(version);
    for (int i = 0; i < 300; ++i)
        record.Counts[i] = version * 1000 + i;
    return record;
}

bool IsWhole(const SampleRecord& record)
{
    if (record.Name != "record " + std::to_string(record.Version) || record.Counts.size() != 300)
        return false;
    for (const auto& [key, value] : record.Counts)
        if (value != record.Version * 1000 + key)
            return false;
    return true;
}

// A writer killed at random moments, hundreds of times, never leaves the save without a record:
// the load answers the last record written in full, or the one being written. The writes are
// made in the call, and on the save writer's thread with a new text handed over all the while.
TEST(FileIOCrash, AKilledWriterLeavesTheOldOrTheNewRecord)
{
    for (const bool onTheWriter : {false, true})
    {
        SCOPED_TRACE(onTheWriter ? "on the writer" : "in the call");
        ScratchFolder folder;
        const std::string path = (folder.path() / "data.json").string();
        Util::FileIO files;
        files.SaveDataToFile(Numbered(0), path);

        std::mt19937 random(20240701);
        int lastSeen = 0;
        for (int round = 0; round < 200; ++round)
        {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0)
            {
                if (onTheWriter)
                {
                    Util::SaveWriter thread;
                    Util::FileIO writer(thread);
                    for (int version = lastSeen + 1;; ++version)
                        writer.QueueSaveDataToFile(Numbered(version), path);
                }
                Util::FileIO writer;
                for (int version = lastSeen + 1;; ++version)
                    writer.SaveDataToFile(Numbered(version), path);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

            const auto record = files.LoadFromJson<SampleRecord>(path);
            ASSERT_TRUE(record.has_value()) << "round " << round;
            ASSERT_TRUE(IsWhole(*record)) << "round " << round;
            ASSERT_GE(record->Version, lastSeen) << "round " << round;
            lastSeen = record->Version;
        }
        EXPECT_GT(lastSeen, 0);
    }
}

} // namespace
} // namespace Kestrix::SaveData::Tests
