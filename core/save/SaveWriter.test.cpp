#include "core/save/SaveWriter.h"

#include "core/save/FileIO.h"
#include "core/save/SampleRecord.test.h"
#include "core/save/SaveTestSupport.test.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Kestrix::SaveData::Tests
{
namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Holds the writer inside a write until opened, so that the writes after it wait in the queue.
class Gate
{
public:
    void Pass()
    {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    void AwaitEntered()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_; });
    }
    void Open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    bool IsOpen()
    {
        std::lock_guard lock(mutex_);
        return open_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

// What the writes of a test made, in the order they were made.
class Journal
{
public:
    Util::SaveWriter::Job Entry(std::string what)
    {
        return [this, what = std::move(what)]
        {
            std::lock_guard lock(mutex_);
            entries_.push_back(what);
        };
    }
    std::vector<std::string> Entries()
    {
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> entries_;
};

// Writes are made in the order handed over; a newer write of a file waiting in the queue takes
// the older one's place at the end of the queue and answers for both.
TEST(SaveWriter, KeepsTheOrderAndANewerTextOfAWaitingFileTakesThePlaceOfTheOlder)
{
    Gate gate;
    Journal journal;
    Util::SaveWriter writer;
    writer.Submit("/save/held.json", [&] { gate.Pass(); });
    gate.AwaitEntered();
    const Util::WriteTicket first = writer.Submit("/save/data.json", journal.Entry("data 1"));
    const Util::WriteTicket other = writer.Submit("/save/settings.json", journal.Entry("settings 1"));
    const Util::WriteTicket second = writer.Submit("/save/data.json", journal.Entry("data 2"));
    const Util::WriteTicket third = writer.Submit("/save/data.json", journal.Entry("data 3"));
    EXPECT_FALSE(first->Done());
    gate.Open();
    writer.Flush();

    EXPECT_EQ(journal.Entries(), (std::vector<std::string>{"settings 1", "data 3"}));
    for (const Util::WriteTicket& ticket : {first, other, second, third})
    {
        EXPECT_TRUE(ticket->Done());
        EXPECT_FALSE(ticket->Failure());
    }
    EXPECT_EQ(first->Path(), "/save/data.json");
}

TEST(SaveWriter, AFailedWriteAnswersForTheWritesItTookThePlaceOf)
{
    Gate gate;
    Util::SaveWriter writer;
    writer.Submit("/save/held.json", [&] { gate.Pass(); });
    gate.AwaitEntered();
    const Util::WriteTicket older = writer.Submit("/save/data.json", [] {});
    const Util::WriteTicket newer =
        writer.Submit("/save/data.json", [] { throw std::runtime_error("No space left on device"); });
    const Util::WriteTicket after = writer.Submit("/save/settings.json", [] {});
    gate.Open();
    writer.Flush();
    ASSERT_TRUE(older->Failure());
    EXPECT_EQ(older->Failure(), newer->Failure());
    EXPECT_FALSE(after->Failure()) << "the writer goes on after a failure";
}

// A file's own operations wait for its writes (the temporary and backup files count as the
// file's); other files do not wait.
TEST(SaveWriter, WaitForWaitsForTheWritesOfThatFileOnly)
{
    for (const char* name : {"/save/data.json", "/save/data.json.backup", "/save/data.json.tmp"})
    {
        SCOPED_TRACE(name);
        Gate gate;
        Util::SaveWriter writer;
        writer.Submit("/save/data.json", [&] { gate.Pass(); });
        gate.AwaitEntered();
        writer.WaitFor("/save/settings.json");
        writer.WaitFor("/save/data.json.old");
        EXPECT_FALSE(gate.IsOpen());

        std::thread opener(
            [&]
            {
                std::this_thread::sleep_for(20ms);
                gate.Open();
            });
        writer.WaitFor(name);
        EXPECT_TRUE(gate.IsOpen());
        opener.join();
    }
}

TEST(SaveWriter, ItsEndWaitsForEveryWriteHandedOver)
{
    std::atomic<int> made = 0;
    {
        Util::SaveWriter writer;
        for (int i = 0; i < 50; ++i)
            writer.Submit("/save/data" + std::to_string(i) + ".json",
                          [&]
                          {
                              std::this_thread::sleep_for(100us);
                              ++made;
                          });
    }
    EXPECT_EQ(made, 50);
}

class FileIOOnAWriterTest : public ::testing::Test
{
protected:
    std::string PathOf(const std::string& name) const { return (folder.path() / name).string(); }

    static SampleRecord Record(int version)
    {
        SampleRecord record;
        record.Version = version;
        record.Name = "record " + std::to_string(version);
        return record;
    }

    Engine::Testing::TempFolder folder;
    Util::SaveWriter writer;
    ControlledFileIO files{writer};
};

// A read, a look at the file or a plain write waits for the writes of that file handed over
// before it, so it sees the newest text.
TEST_F(FileIOOnAWriterTest, EveryOperationOnAFileComesAfterItsWritesHandedOver)
{
    const std::string path = PathOf("data.json");
    files.Hold();
    for (int version = 1; version <= 3; ++version)
        files.QueueSaveDataToFile(Record(version), path);
    std::thread release = files.ReleaseAfter(20ms);
    const auto read = files.LoadFromJson<SampleRecord>(path);
    release.join();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Version, 3);

    files.Hold();
    files.QueueSaveDataToFile(Record(4), PathOf("new.json"));
    release = files.ReleaseAfter(20ms);
    EXPECT_TRUE(files.Exists(PathOf("new.json")));
    release.join();

    // The side file keeps its place among the writes too.
    files.Hold();
    files.QueueTryWriteFile(PathOf("saveexception"), "first");
    files.QueueTryWriteFile(PathOf("saveexception"), "second");
    release = files.ReleaseAfter(20ms);
    EXPECT_TRUE(files.TryWriteFile(PathOf("saveexception"), "third"));
    release.join();
    files.Flush();
    EXPECT_EQ(ReadText(PathOf("saveexception")), "third");
}

// A text the file holds already is not written again; anything else is, with the backup.
TEST_F(FileIOOnAWriterTest, ATextTheFileHoldsIsNotWrittenAgain)
{
    const std::string path = PathOf("settings.json");
    const auto settle = [&](const SampleRecord& record)
    {
        const Util::WriteTicket write = files.QueueSaveDataToFile(record, path);
        files.Flush();
        EXPECT_TRUE(write->Done());
        EXPECT_FALSE(write->Failure());
    };
    settle(Record(1));
    settle(Record(1));
    EXPECT_EQ(files.Placed("settings.json"), 1);
    EXPECT_FALSE(fs::exists(path + ".backup"));

    settle(Record(2));
    EXPECT_EQ(files.Placed("settings.json"), 2);
    EXPECT_EQ(files.LoadFromJson<SampleRecord>(path + ".backup")->Version, 1);

    // What the disk holds counts, not what was written last: a file changed meanwhile is written.
    fs::remove(path);
    settle(Record(2));
    EXPECT_EQ(files.Placed("settings.json"), 3);
    EXPECT_EQ(files.LoadFromJson<SampleRecord>(path)->Version, 2);
}

TEST_F(FileIOOnAWriterTest, AFailedWriteIsAnsweredOnItsTicket)
{
    files.FailWrites("data.json");
    const Util::WriteTicket write = files.QueueSaveDataToFile(Record(1), PathOf("data.json"));
    files.Flush();
    ASSERT_TRUE(write->Done());
    ASSERT_TRUE(write->Failure());
    EXPECT_THROW(std::rethrow_exception(write->Failure()), std::system_error);
    EXPECT_FALSE(fs::exists(PathOf("data.json")));
}

} // namespace
} // namespace Kestrix::SaveData::Tests
