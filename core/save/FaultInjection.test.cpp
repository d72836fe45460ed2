#include "core/save/AndroidSaveManager.h"
#include "core/save/CoreSettings.h"
#include "core/save/NotificationState.h"
#include "core/save/SavePath.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/save/record/AndroidSaveManager.h"
#include "core/util/errors/ErrorEvents.h"
#include "platform/engine/Application.h"
#include "platform/json/Serializer.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Kestrix::SaveData::Tests
{
namespace
{

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

// The real file service (making its writes at once, or on a writer) whose N-th file-system call
// that can fail on a device (open, write, fsync, rename, link, unlink) fails as a full disk
// would: that one call only, or that one and every one after it.
class FailingFileIO final : public Util::FileIO
{
public:
    enum class Mode
    {
        Once,
        FromThenOn,
    };

    FailingFileIO() = default;
    explicit FailingFileIO(Util::SaveWriter& writer) : FileIO(writer) {}
    ~FailingFileIO() override { Flush(); }

    void Arm(int n, Mode how)
    {
        Flush();
        calls = 0;
        mode = how;
        failAt = n;
    }
    void Disarm()
    {
        Flush();
        failAt = 0;
    }

    mutable std::atomic<int> calls = 0; // the calls counted since the last Arm

protected:
    int Open(const std::string& path, int flags, mode_t mode) const override
    {
        return Fails() ? -1 : FileIO::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const char* data, std::size_t size) const override
    {
        return Fails() ? -1 : FileIO::Write(fd, data, size);
    }
    int Sync(int fd) const override { return Fails() ? -1 : FileIO::Sync(fd); }
    int Rename(const std::string& from, const std::string& to) const override
    {
        return Fails() ? -1 : FileIO::Rename(from, to);
    }
    int Link(const std::string& from, const std::string& to) const override
    {
        return Fails() ? -1 : FileIO::Link(from, to);
    }
    int Unlink(const std::string& path) const override { return Fails() ? -1 : FileIO::Unlink(path); }

private:
    bool Fails() const
    {
        const int call = ++calls;
        const int at = failAt;
        const bool fails = at > 0 && (call == at || (mode == Mode::FromThenOn && call > at));
        if (fails)
            errno = ENOSPC;
        return fails;
    }

    std::atomic<int> failAt = 0;
    std::atomic<Mode> mode = Mode::Once;
};

const char* NameOf(FailingFileIO::Mode mode)
{
    return mode == FailingFileIO::Mode::Once ? "once" : "from then on";
}

class SettingsFix final : public IPlayerSettingsFix
{
public:
    int Version() const override { return 1; }
    void Apply(IPlayerSettings& data) override { data.RetentionGiftsReceived += 1; }
};

class WorldFix final : public IPlayerDataFix
{
public:
    int Version() const override { return 1; }
    void Apply(IPlayerData& data) override { data.SpawnerTaps += 1; }
};

// The save managers of a run over one folder, built on the given file service. On a writer, each
// step waits for the writes it handed over, so that the file-system calls come in one order run
// after run, and every one of them can be failed in turn.
struct Managers
{
    Managers(Engine::Testing::Harness& harness, Util::IFileIO& files)
        : files(files),
          player(handler, files, {&worldFix}, errors, {&settingsFix}, harness.runtime().scenes(),
                 harness.runtime().application()),
          core(handler, Settled(files), {}, errors, harness.runtime().application()),
          notifications(handler, Settled(files), {}, errors, harness.runtime().application())
    {
        files.Flush();
    }
    // The file service once the writes handed over so far are made.
    static Util::IFileIO& Settled(Util::IFileIO& files)
    {
        files.Flush();
        return files;
    }
    void Tick()
    {
        files.Flush();
        player.Tick();
        files.Flush();
        core.Tick();
        files.Flush();
        notifications.Tick();
        files.Flush();
    }

    Util::IFileIO& files;
    RecordingExceptionHandler handler;
    Util::ErrorEvents errors;
    SettingsFix settingsFix;
    WorldFix worldFix;
    AndroidSaveManager player;
    Record::AndroidSaveManager<CoreSettings> core;
    Record::AndroidSaveManager<NotificationState> notifications;
};

// Run with the writes made at once, and on a writer as the game makes them.
class FaultInjectionTest : public ::testing::TestWithParam<bool>
{
protected:
    FaultInjectionTest()
    {
        SavePath::Reset();
        Engine::Testing::Harness::Options options;
        options.wallClockFollowsFrames = false;
        harness = std::make_unique<Engine::Testing::Harness>(options);
        harness->RegisterScene("Scenes/Main", 1, [](Engine::Scene&) {});
        At(0);
        folder = harness->runtime().application().privateFilesPath();
        fs::create_directories(folder);
    }
    ~FaultInjectionTest() override { SavePath::Reset(); }

    void At(int seconds) { harness->SetWallClock(Start + TimeSpan::FromSeconds(seconds)); }

    void EmptyFolder()
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    // What a new start on a sound disk reads.
    struct Read
    {
        std::int64_t gems;
        int merges;
        bool agreed;
    };
    Read ReadBack()
    {
        Util::FileIO sound;
        Managers next(*harness, sound);
        EXPECT_TRUE(next.handler.fatals.empty());
        return {next.player.Settings().GemBalance, next.player.PlayerData().MergeCount,
                next.core.Data().AgreedToPrivacyPolicy};
    }

    std::unique_ptr<FailingFileIO> FailingFiles()
    {
        return GetParam() ? std::make_unique<FailingFileIO>(writer) : std::make_unique<FailingFileIO>();
    }

    const DateTime Start = DateTime(2024, 8, 1, 12, 0, 0, DateTimeKind::Utc);
    std::unique_ptr<Engine::Testing::Harness> harness;
    fs::path folder;
    Util::SaveWriter writer;
};

// One save of every record, failing at each of its file-system calls in turn: the game goes on,
// and the next start reads the old or the new records, never new ones in their place.
TEST_P(FaultInjectionTest, AFailureAtAnyCallOfASaveLeavesTheOldOrTheNewRecords)
{
    const auto prepare = [&]
    {
        EmptyFolder();
        Util::FileIO sound;
        Managers first(*harness, sound);
        first.player.Settings().GemBalance = 500;
        first.player.PlayerData().MergeCount = 40;
        first.player.ForceSave();
        first.player.ForceSave(); // so each file has a backup too
        first.core.ForceSave();
    };
    const auto save = [&](Managers& run)
    {
        run.player.Settings().GemBalance = 501;
        run.player.PlayerData().MergeCount = 41;
        run.core.Data().AgreedToPrivacyPolicy = true;
        run.player.ForceSave();
        run.core.ForceSave();
        run.Tick();
    };

    const auto failing = FailingFiles();
    FailingFileIO& files = *failing;
    prepare();
    int total = 0;
    {
        Managers run(*harness, files);
        files.Arm(0, FailingFileIO::Mode::Once);
        save(run);
        files.Flush();
        total = files.calls;
    }
    ASSERT_GE(total, 20);

    for (const auto mode : {FailingFileIO::Mode::Once, FailingFileIO::Mode::FromThenOn})
        for (int n = 1; n <= total; ++n)
        {
            SCOPED_TRACE(std::string(NameOf(mode)) + " at call " + std::to_string(n));
            prepare();
            {
                files.Disarm();
                Managers run(*harness, files);
                files.Arm(n, mode);
                ASSERT_NO_THROW(save(run));
                EXPECT_TRUE(run.handler.fatals.empty());
                // The game goes on: more frames, more requests.
                At(30);
                run.player.RequestSave();
                run.player.RequestSaveSettings();
                ASSERT_NO_THROW(run.Tick());
                files.Disarm();
                At(0);
            }
            const Read read = ReadBack();
            EXPECT_TRUE(read.gems == 500 || read.gems == 501) << read.gems;
            EXPECT_TRUE(read.merges == 40 || read.merges == 41) << read.merges;

            // And the next save on a sound disk writes the new values whatever the failure left.
            {
                Util::FileIO sound;
                Managers again(*harness, sound);
                again.player.Settings().GemBalance = 502;
                again.player.ForceSave();
            }
            EXPECT_EQ(ReadBack().gems, 502);
        }
}

// A first start on a fresh folder, failing at each call of the start and its first minute: the
// game always goes on, and whatever it managed to write reads back.
TEST_P(FaultInjectionTest, AFailureAtAnyCallOfAFirstStartNeverStopsTheGame)
{
    const auto failing = FailingFiles();
    FailingFileIO& files = *failing;
    const auto play = [&](Managers& run)
    {
        run.player.Settings().GemBalance = 50;
        run.player.RequestSaveSettings();
        run.core.Data().AgreedToPrivacyPolicy = true;
        run.core.ForceSave();
        run.Tick();
        At(20);
        run.player.PlayerData().MergeCount = 3;
        run.player.RequestSave();
        run.Tick();
        At(40);
        run.Tick();
    };

    int total = 0;
    {
        EmptyFolder();
        files.Arm(0, FailingFileIO::Mode::Once);
        Managers run(*harness, files);
        play(run);
        files.Flush();
        total = files.calls;
        At(0);
    }
    ASSERT_GE(total, 20);

    for (const auto mode : {FailingFileIO::Mode::Once, FailingFileIO::Mode::FromThenOn})
        for (int n = 1; n <= total; ++n)
        {
            SCOPED_TRACE(std::string(NameOf(mode)) + " at call " + std::to_string(n));
            EmptyFolder();
            files.Arm(n, mode);
            {
                std::unique_ptr<Managers> run;
                ASSERT_NO_THROW(run = std::make_unique<Managers>(*harness, files));
                EXPECT_TRUE(run->handler.fatals.empty());
                ASSERT_NO_THROW(play(*run));
                if (mode == FailingFileIO::Mode::Once)
                {
                    // A single failure is made up for by the writes after it.
                    At(60);
                    run->Tick();
                    At(120);
                    run->Tick();
                }
                files.Disarm();
                At(0);
            }
            const Read read = ReadBack();
            if (mode == FailingFileIO::Mode::Once)
            {
                EXPECT_EQ(read.gems, 50);
                EXPECT_EQ(read.merges, 3);
                EXPECT_TRUE(read.agreed);
            }
            else
            {
                EXPECT_TRUE(read.gems == 0 || read.gems == 50) << read.gems;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(WritesAtOnceOrOnAWriter, FaultInjectionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "OnAWriter" : "AtOnce"; });

} // namespace
} // namespace Kestrix::SaveData::Tests
