/*
 * Runs the record save manager on real files, with a wall clock set by hand and a file service
 * that counts writes and can be made to fail. Building a manager already loads its record and,
 * when there is none yet, writes a new one, so most counts below start from 1 and not from 0. A
 * test then sets the clock, asks for a save and calls Tick, in that order, since the interval is
 * judged by the time the tick reads. Results are checked in the files, in the write counts and in
 * what the handler and the error events received.
 */
#include "core/save/CoreSettings.h"
#include "core/save/NotificationState.h"
#include "core/save/SaveTestSupport.test.h"
#include "core/save/record/AndroidSaveManager.h"
#include "platform/di/Container.h"
#include "platform/json/Serializer.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace Kestrix::SaveData::Tests
{
namespace
{

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::LogType;
using Engine::TimeSpan;
using ::testing::Contains;

// A fix of the device settings, to see the fix rule of the record manager work.
class AgreeFix final : public SaveData::Record::IDataFix<CoreSettings>
{
public:
    // A new record has Version 0, so a fix numbered 2 is due. The manager stamps the number itself
    // after the last fix, which is why Apply leaves Version alone.
    int Version() const override { return 2; }
    void Apply(CoreSettings& data) override { data.AgreedToPrivacyPolicy = true; }
};

// Holds the services that a manager keeps by reference. Managers are locals of the tests, so they
// are destroyed before these members, which their destructors still use to finish writes.
class RecordSaveManagerTest : public ::testing::Test
{
protected:
    RecordSaveManagerTest()
    {
        // Done here and again in the destructor, so that no save path carries over from one test
        // to the next.
        SavePath::Reset();
        harness.SetWallClock(start);
        fs::create_directories(older);
    }
    ~RecordSaveManagerTest() override { SavePath::Reset(); }

    // With android false the manager has no older folder and takes the plain load, where an
    // unreadable file yields no record.
    template <class T>
    std::unique_ptr<SaveData::Record::SaveManager<T>>
    Make(std::vector<SaveData::Record::IDataFix<T>*> fixes = {}, bool android = true)
    {
        if (android)
            return std::make_unique<SaveData::Record::AndroidSaveManager<T>>(handler, files, fixes, errors,
                                                                             harness.runtime().application());
        return std::make_unique<SaveData::Record::SaveManager<T>>(handler, files, fixes, errors,
                                                                  harness.runtime().application());
    }

    const DateTime start = DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    // Must stay above folder and older, whose initialisers ask it for their paths.
    Engine::Testing::Harness harness;
    fs::path folder = harness.runtime().application().privateFilesPath();
    fs::path older = harness.runtime().application().persistentDataPath();
    RecordingExceptionHandler handler;
    // Counts the writes that succeed; a write made to fail leaves the number as it was.
    CountingFileIO files;
    Util::ErrorEvents errors;
    const std::string coreFile = "Kestrix.SaveData.CoreSettings0.json";
};

TEST_F(RecordSaveManagerTest, ANewRecordIsCreatedAndWrittenAtOnce)
{
    auto manager = Make<CoreSettings>();
    EXPECT_EQ(files.Writes(coreFile), 1);
    // The write made by the load does not stamp LastSaveTime, and memory and file agree in every
    // compared field.
    EXPECT_EQ(manager->Data(), Json::Read<CoreSettings>(ReadText(folder / coreFile)).value.value());
    EXPECT_THAT(harness.Messages(LogType::Log), Contains("Loading CoreSettings data from " + coreFile));

    auto notifications = Make<NotificationState>();
    EXPECT_TRUE(fs::exists(folder / "Kestrix.SaveData.NotificationState0.json"));
    // The manager reports its path in resolved form, so the expected folder is resolved too before
    // the strings are compared.
    EXPECT_EQ(notifications->GetDataFilePath(0),
              (fs::weakly_canonical(folder) / "Kestrix.SaveData.NotificationState0.json").string());
}

TEST_F(RecordSaveManagerTest, AFileOfAnOlderBuildIsCopiedIntoTheSaveFolder)
{
    CoreSettings old;
    old.AgreedToPrivacyPolicy = true;
    WriteText(older / coreFile, Json::Write(old));
    auto manager = Make<CoreSettings>();
    EXPECT_TRUE(manager->Data().AgreedToPrivacyPolicy);
    EXPECT_TRUE(Json::Read<CoreSettings>(ReadText(folder / coreFile)).value->AgreedToPrivacyPolicy);

    // With the older file gone, the second manager can only get the flag from the copy in the save
    // folder.
    fs::remove(older / coreFile);
    auto again = Make<CoreSettings>();
    EXPECT_TRUE(again->Data().AgreedToPrivacyPolicy);
}

TEST_F(RecordSaveManagerTest, RequestsFollowTheFifteenSecondRule)
{
    auto manager = Make<CoreSettings>();
    int events = 0;
    Engine::ScopedConnection changed = manager->OnDataChanged().Add([&](CoreSettings&) { ++events; });
    manager->Tick();
    EXPECT_EQ(events, 0); // no request, no event

    // The write at creation does not count for the interval, so the request at 0 s is written at
    // once (1 to 2). At 10 s only 10 of the 15 seconds have passed and the count stays at 2; at 15
    // s it becomes 3.
    const int steps[] = {0, 10, 15};
    const int writes[] = {2, 2, 3};
    for (int i = 0; i < 3; ++i)
    {
        harness.SetWallClock(start + TimeSpan::FromSeconds(steps[i]));
        manager->RequestSave();
        manager->Tick();
        EXPECT_EQ(files.Writes(coreFile), writes[i]) << steps[i] << " s";
        // The change event follows the request and not the write, so it is raised at 10 s as well,
        // although that write is held back.
        EXPECT_EQ(events, i + 1);
    }
    EXPECT_THAT(harness.Messages(LogType::Log), Contains("Saving data for Kestrix.SaveData.CoreSettings"));
    // The interval is measured in UTC, but the record is stamped with local time, hence the
    // conversion.
    EXPECT_EQ(Json::Read<CoreSettings>(ReadText(folder / coreFile)).value->LastSaveTime,
              (start + TimeSpan::FromSeconds(15)).ToLocalTime());

    // A clock set back counts as expired.
    harness.SetWallClock(start - TimeSpan::FromHours(1));
    manager->RequestSave();
    manager->Tick();
    EXPECT_EQ(files.Writes(coreFile), 4);
}

TEST_F(RecordSaveManagerTest, ForceSaveTwiceInOneFrameWritesTwice)
{
    auto manager = Make<CoreSettings>();
    manager->ForceSave();
    manager->ForceSave();
    // One write at creation and one for each call: forcing clears the interval first, so the
    // second call is not held back although the clock has not moved.
    EXPECT_EQ(files.Writes(coreFile), 3);
}

TEST_F(RecordSaveManagerTest, ResetDeletesTheSlotInBothFolders)
{
    auto manager = Make<CoreSettings>();
    manager->Data().HasPurchasedAnyItem = true;
    // A copy left here would be brought over again by the next load, so Reset has to delete both.
    WriteText(older / coreFile, "{}");
    manager->Reset(0);
    EXPECT_FALSE(fs::exists(folder / coreFile));
    EXPECT_FALSE(fs::exists(older / coreFile));
    EXPECT_TRUE(manager->Data().HasPurchasedAnyItem);

    // So the next load starts anew instead of bringing the old copy back.
    auto next = Make<CoreSettings>();
    EXPECT_FALSE(next->Data().HasPurchasedAnyItem);
}

TEST_F(RecordSaveManagerTest, FixesAboveTheStoredVersionRunAndTheRecordIsWritten)
{
    AgreeFix fix;
    auto manager = Make<CoreSettings>({&fix});
    EXPECT_TRUE(manager->Data().AgreedToPrivacyPolicy);
    EXPECT_EQ(manager->Data().Version, 2);
    // The load applies the fixes before it writes, so the new record never reaches the disk at
    // Version 0.
    EXPECT_EQ(files.Writes(coreFile), 1) << "made and fixed in one write";
    EXPECT_EQ(Json::Read<CoreSettings>(ReadText(folder / coreFile)).value->Version, 2);
}

TEST_F(RecordSaveManagerTest, AnUnreadableFileIsFatalForThePlainLoad)
{
    WriteText(folder / coreFile, "[broken");
    auto manager = Make<CoreSettings>({}, false);
    ASSERT_EQ(handler.fatals.size(), 1u);
    EXPECT_EQ(handler.fatals[0].reason, "NullReferenceException");
    EXPECT_EQ(handler.fatals[0].message, "Player data was null! Cannot continue");
    // After a failed load saving is disabled, and even a forced save must not replace the
    // unreadable file with the defaults in memory.
    manager->ForceSave();
    EXPECT_EQ(ReadText(folder / coreFile), "[broken");
}

TEST_F(RecordSaveManagerTest, AFailedWriteIsReportedOnTheTick)
{
    auto manager = Make<CoreSettings>();
    int reported = 0;
    Engine::ScopedConnection failures =
        errors.OnSaveException().Add([&](const std::exception&) { ++reported; });
    // Set after the manager is built, so the creation write succeeds and the requested one is the
    // first to fail.
    files.failing.insert(coreFile);
    manager->RequestSave();
    manager->Tick();
    // This file service writes within the call, so a single tick both makes the write and reports
    // its failure.
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(handler.logged.size(), 1u);
    EXPECT_TRUE(fs::exists(folder / "saveexception"));

    // Retried by the next request, as the failure did not count as a write.
    files.failing.clear();
    harness.SetWallClock(start + TimeSpan::FromSeconds(1));
    manager->RequestSave();
    manager->Tick();
    EXPECT_EQ(files.Writes(coreFile), 2);
    // The tick clears the failure once it is raised, so the later tick does not report it again.
    EXPECT_EQ(reported, 1);
}

TEST_F(RecordSaveManagerTest, AHeldBackRequestIsWrittenOnceItsTimeHasComeOrAtAQuit)
{
    auto manager = Make<CoreSettings>();
    manager->RequestSave();
    manager->Tick();
    ASSERT_EQ(files.Writes(coreFile), 2);

    harness.SetWallClock(start + TimeSpan::FromSeconds(5));
    manager->Data().HasPurchasedAnyItem = true;
    manager->RequestSave();
    manager->Tick();
    EXPECT_EQ(files.Writes(coreFile), 2);
    harness.SetWallClock(start + TimeSpan::FromSeconds(15));
    // No new request here: the one made at 5 s is still pending, and the tick writes it when 15
    // seconds have passed since the write at 0 s.
    manager->Tick();
    EXPECT_EQ(files.Writes(coreFile), 3);
    EXPECT_TRUE(Json::Read<CoreSettings>(ReadText(folder / coreFile)).value->HasPurchasedAnyItem);

    harness.SetWallClock(start + TimeSpan::FromSeconds(16));
    manager->Data().AgreedToPrivacyPolicy = true;
    manager->RequestSave();
    manager->Tick();
    // Only 1 second has passed since the last write, so the request is still held back; quitting
    // writes it without regard to the interval.
    harness.Quit();
    EXPECT_EQ(files.Writes(coreFile), 4);
    EXPECT_TRUE(Json::Read<CoreSettings>(ReadText(folder / coreFile)).value->AgreedToPrivacyPolicy);
    harness.Quit();
    EXPECT_EQ(files.Writes(coreFile), 4) << "nothing was left to write";
}

TEST_F(RecordSaveManagerTest, AFullDiskAtTheFirstStartLeavesTheRecordInMemoryUntilItCanBeWritten)
{
    files.failing.insert(coreFile);
    std::unique_ptr<SaveData::Record::SaveManager<CoreSettings>> manager;
    ASSERT_NO_THROW(manager = Make<CoreSettings>());
    EXPECT_TRUE(handler.fatals.empty());
    // Nothing reaches the crash log while the manager is built: the crash log's own services
    // wait for this manager.
    EXPECT_TRUE(handler.logged.empty());
    int reported = 0;
    Engine::ScopedConnection failures =
        errors.OnSaveException().Add([&](const std::exception&) { ++reported; });
    // The failure of the load's write waits in the schedule until this first tick, which both logs
    // it and raises the event.
    manager->Tick();
    EXPECT_EQ(handler.logged.size(), 1u);
    EXPECT_EQ(reported, 1);

    files.failing.clear();
    harness.SetWallClock(start + TimeSpan::FromSeconds(15));
    // The failed write is tried again by the tick alone; nobody has called RequestSave.
    manager->Tick();
    EXPECT_EQ(files.Writes(coreFile), 1);
    EXPECT_TRUE(fs::exists(folder / coreFile));
}

TEST_F(RecordSaveManagerTest, AContainerBuildsItWithNoFixesBound)
{
    Di::Container container;
    container.Bind<Util::IExceptionHandler>().FromInstance(handler);
    container.Bind<Util::IFileIO>().FromInstance(files);
    container.Bind<Util::ErrorEvents>().FromInstance(errors);
    container.Bind<Engine::Application>().FromInstance(harness.runtime().application());
    // No data fix is bound, so the manager must be built with an empty list. Binding all its
    // interfaces also lets the container's Tick reach it.
    container.BindInterfacesTo<SaveData::Record::AndroidSaveManager<NotificationState>>().AsSingle();
    container.Start();
    auto& manager = container.Resolve<SaveData::Record::ISaveManager<NotificationState>>();
    manager.RequestSave();
    container.Tick();
    // One write at creation and one for the request.
    EXPECT_EQ(files.Writes("Kestrix.SaveData.NotificationState0.json"), 2);
}

} // namespace
} // namespace Kestrix::SaveData::Tests
