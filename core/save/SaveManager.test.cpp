/*
 * Checks what the player save manager writes, raises and logs, by ticking it by hand under a wall
 * clock that only the tests move. The first fixture reads counts and files straight after a tick;
 * the second puts the file service on a writer whose disk can be held, so a test must flush before
 * it reads a file and tick again before a result is reported. A typical test builds a manager with
 * Make, sets a time with At, changes a record, requests a save, ticks and compares. At sets
 * seconds counted from Start, not from the last call, and does not tick.
 */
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

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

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
using ::testing::HasSubstr;
using Zoravel::Game::WorldId;

// A settings fix that counts its runs and marks the record.
class MarkingSettingsFix final : public IPlayerSettingsFix
{
public:
    explicit MarkingSettingsFix(int version) : version_(version) {}
    int Version() const override { return version_; }
    void Apply(IPlayerSettings& data) override
    {
        ++runs;
        // The id carries the version, so the list shows both which fixes ran and in what order.
        data.CompletedSurveyIds.push_back("fix" + std::to_string(version_));
    }
    // Counted over every manager built in the test, because the fixture owns the fix and hands out
    // pointers to it. A second load that ran it again would show 2.
    int runs = 0;

private:
    int version_;
};

// Appends its version to MergeCount as a decimal digit, so one number shows which fixes ran and in
// what order: from 0, versions 1 and 2 give 0 * 10 + 1 = 1 and then 1 * 10 + 2 = 12, while the
// reverse order would give 21. This works for versions of one digit only.
class MarkingDataFix final : public IPlayerDataFix
{
public:
    explicit MarkingDataFix(int version) : version_(version) {}
    int Version() const override { return version_; }
    void Apply(IPlayerData& data) override
    {
        ++runs;
        data.MergeCount = data.MergeCount * 10 + version_;
    }
    int runs = 0;

private:
    int version_;
};

// Owns what a manager refers to: the handler, the file service, the events and the fixes. A
// manager is a local of the test body, so it is destroyed before these members, and its destructor
// can still use the file service and the handler.
class PlayerSaveManagerTest : public ::testing::Test
{
protected:
    PlayerSaveManagerTest()
    {
        // SavePath is reached through static calls and not through the fixture, so it is reset on
        // both sides of a test to keep one test's folder out of the next.
        SavePath::Reset();
        // SwitchWorld asks the scene manager for this scene, so it has to be registered before a
        // test switches worlds.
        harness.RegisterScene("Scenes/Main", 1, [](Engine::Scene&) {});
        harness.SetWallClock(Start);
        // Some tests put files of an older build here before a manager exists, so the folder is
        // made up front.
        fs::create_directories(older);
    }
    ~PlayerSaveManagerTest() override { SavePath::Reset(); }

    // Builds the variant that also reads the older folder, unless android is false. The plain
    // variant matters for one rule: it treats an unreadable file as fatal, where the other one
    // goes on with a new record.
    std::unique_ptr<SaveManager> Make(bool android = true)
    {
        // The manager takes bare pointers and sorts its own copy of the list, so the fixes are
        // passed in the order the test added them and ownership stays with the fixture.
        std::vector<IPlayerDataFix*> dataFixList;
        for (auto& fix : dataFixes)
            dataFixList.push_back(fix.get());
        std::vector<IPlayerSettingsFix*> settingsFixList;
        for (auto& fix : settingsFixes)
            settingsFixList.push_back(fix.get());
        std::unique_ptr<SaveManager> manager;
        if (android)
            manager = std::make_unique<AndroidSaveManager>(handler, files, dataFixList, errors,
                                                           settingsFixList, harness.runtime().scenes(),
                                                           harness.runtime().application());
        else
            manager =
                std::make_unique<SaveManager>(handler, files, dataFixList, errors, settingsFixList,
                                              harness.runtime().scenes(), harness.runtime().application());
        // The listeners can be added only once the constructor has returned, so the counters cover
        // ticks, forced saves and world switches, but nothing that happens during the load.
        dataEvents = 0;
        settingsEvents = 0;
        dataChanged = manager->OnPlayerDataChanged().Add([this](IPlayerData&) { ++dataEvents; });
        settingsChanged =
            manager->OnPlayerSettingsChanged().Add([this](IPlayerSettings&) { ++settingsEvents; });
        return manager;
    }

    // Moves the clock on and ticks, as the frames between two requests would.
    void At(int seconds) { harness.SetWallClock(Start + TimeSpan::FromSeconds(seconds)); }

    // A default world record in which only MergeCount differs, as the text a save file holds. One
    // number is enough to tell afterwards which text ended up on the disk.
    static std::string WorldText(int mergeCount)
    {
        PlayerData world;
        world.MergeCount = mergeCount;
        return Json::Write(world);
    }

    static Engine::Testing::Harness::Options Options()
    {
        Engine::Testing::Harness::Options options;
        // Stepping frames leaves the clock alone, so intervals in the tests are exact differences
        // between At calls, such as 46 - 31 = 15.
        options.wallClockFollowsFrames = false;
        return options;
    }

    // In UTC because the manager counts its intervals with UtcNow. LastSaveTime is taken from the
    // local clock instead, so a test that checks it has to convert.
    const DateTime Start = DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    Engine::Testing::Harness harness{Options()};
    // Read from the harness, so both folders must stay declared after it: members are initialised
    // in the order of declaration.
    fs::path folder = harness.runtime().application().privateFilesPath();
    fs::path older = harness.runtime().application().persistentDataPath();
    RecordingExceptionHandler handler;
    CountingFileIO files;
    Util::ErrorEvents errors;
    std::vector<std::unique_ptr<MarkingDataFix>> dataFixes;
    std::vector<std::unique_ptr<MarkingSettingsFix>> settingsFixes;
    int dataEvents = 0;
    int settingsEvents = 0;
    Engine::ScopedConnection dataChanged;
    Engine::ScopedConnection settingsChanged;
};

// Two separate causes lead to the two writes of the settings: a record made new is written by the
// load itself, and the load also leaves a settings request behind for the first tick. The world
// record gets only the first kind.
TEST_F(PlayerSaveManagerTest, ANewManagerCreatesBothFilesAndWritesTheSettingsOnItsFirstTick)
{
    auto manager = Make();
    EXPECT_TRUE(fs::exists(folder / "settings.json"));
    EXPECT_TRUE(fs::exists(folder / "data.json"));
    EXPECT_EQ(files.Writes("settings.json"), 1);
    EXPECT_EQ(files.Writes("data.json"), 1);
    EXPECT_THAT(harness.Messages(LogType::Log), Contains("Loading player data from data.json"));

    // The load's write does not count for the interval, so the first tick may write in the same
    // second. Had it counted, the second write would be held back for 15 seconds.
    manager->Tick();
    EXPECT_EQ(files.Writes("settings.json"), 2);
    EXPECT_EQ(settingsEvents, 1);
    // No world save was requested, and the load raises no change event.
    EXPECT_EQ(dataEvents, 0);
    manager->Tick();
    EXPECT_EQ(files.Writes("settings.json"), 2);
    EXPECT_EQ(settingsEvents, 1);
}

// Follows the world record through a run of requests. The interval is measured from the last write
// and not from the last request: the writes fall at 0, 15 and 31 seconds, since 15 - 0 and 31 - 15
// reach 15, while 29 - 15 = 14 and 40 - 31 = 9 do not.
TEST_F(PlayerSaveManagerTest, ARequestWithinFifteenSecondsOfTheLastWriteIsDropped)
{
    auto manager = Make();
    manager->Tick();
    struct Step
    {
        int seconds;
        int writesAfter; // world writes after the manager's creation
    };
    // The first request of a new manager writes at once; later ones only once 15 s have passed
    // since the last write.
    const Step steps[] = {{0, 1}, {5, 1}, {10, 1}, {15, 2}, {20, 2}, {29, 2}, {31, 3}, {40, 3}};
    // Counts a change event for each request, also for the held-back ones: views refresh on the
    // change in memory, whether or not it has reached the disk.
    int events = 0;
    for (const Step& step : steps)
    {
        At(step.seconds);
        manager->PlayerData().MergeCount = step.seconds;
        manager->RequestSave();
        manager->Tick();
        // The 1 taken off is the write the constructor made for the new record.
        EXPECT_EQ(files.Writes("data.json") - 1, step.writesAfter) << "at " << step.seconds << " s";
        EXPECT_EQ(dataEvents, ++events) << "at " << step.seconds << " s";
    }
    // This tick has no request of its own. The one from 40 seconds is pending but only 9 seconds
    // have passed since the last write, so there is neither a write nor an event.
    manager->Tick();
    EXPECT_EQ(files.Writes("data.json") - 1, 3);
    EXPECT_EQ(dataEvents, events);
    // The file still holds the state of the last write, 31, although the record in memory has
    // moved on to 40.
    const auto written = Json::Read<PlayerData>(ReadText(folder / "data.json"));
    EXPECT_EQ(written.value->MergeCount, 31);
    EXPECT_EQ(written.value->LastSaveTime, (Start + TimeSpan::FromSeconds(31)).ToLocalTime());

    // The request at 40 s was held back, not dropped: it is written once its time has come,
    // without a request and without another event.
    At(45);
    // One second early: 45 - 31 = 14. At 46 the difference is exactly 15, which is already enough.
    manager->Tick();
    EXPECT_EQ(files.Writes("data.json") - 1, 3);
    At(46);
    manager->Tick();
    EXPECT_EQ(files.Writes("data.json") - 1, 4);
    EXPECT_EQ(Json::Read<PlayerData>(ReadText(folder / "data.json")).value->MergeCount, 40);
    EXPECT_EQ(dataEvents, events);
    // Long past the interval, but the write at 46 seconds settled the pending request, so nothing
    // is due.
    At(80);
    manager->Tick();
    EXPECT_EQ(files.Writes("data.json") - 1, 4);
}

// Two credits within 15 s and a quit: what was asked is on disk, though the throttle held it.
TEST_F(PlayerSaveManagerTest, APauseOrAQuitWritesWhatWasAskedAndNothingElse)
{
    // Runs one script for both ways out of the foreground: a forced save, two requests that the
    // interval holds back, then the pause or the quit.
    auto manager = Make();
    manager->Tick();

    struct Step
    {
        const char* what;
        // A pointer to the harness method, so that pause and quit go through the same checks.
        void (Engine::Testing::Harness::*end)();
    };
    const Step steps[] = {{"pause", &Engine::Testing::Harness::Pause},
                          {"quit", &Engine::Testing::Harness::Quit}};
    int second = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        At(second);
        manager->ForceSave(); // the interval starts again here
        // Taken after the forced save, so its own two writes do not enter the comparisons below.
        const int worldWrites = files.Writes("data.json");
        const int settingsWrites = files.Writes("settings.json");
        for (int credit = 1; credit <= 2; ++credit)
        {
            // One and two seconds after the forced write, well inside the interval. Both requests
            // therefore become a single pending write that holds the sum of both credits.
            At(second + credit);
            manager->Settings().GemBalance += 100;
            manager->RequestSaveSettings();
            manager->Tick();
        }
        EXPECT_EQ(files.Writes("settings.json"), settingsWrites);

        (harness.*step.end)();
        // One write for two requests. Since the file service writes the record as it is at that
        // moment, the later credit is in it as well.
        EXPECT_EQ(files.Writes("settings.json"), settingsWrites + 1);
        EXPECT_EQ(files.Writes("data.json"), worldWrites) << "the world record had nothing pending";
        EXPECT_EQ(Json::Read<PlayerSettings>(ReadText(folder / "settings.json")).value->GemBalance,
                  manager->Settings().GemBalance);
        harness.Resume();
        // Written, so nothing is left to write.
        At(second + 30);
        // Thirty seconds after the forced save the interval is over, so a request still marked as
        // pending would show up here as another write.
        manager->Tick();
        EXPECT_EQ(files.Writes("settings.json"), settingsWrites + 1);
        // Moves the second round to 40 seconds, past the times used in the first one.
        second += 40;
    }
    // Two rounds of two credits at 100 each.
    EXPECT_EQ(Json::Read<PlayerSettings>(ReadText(folder / "settings.json")).value->GemBalance, 400);

    // Not even a pending request is written while world writes are off.
    manager->PlayerData().MergeCount = 99;
    // The request comes before the switch, which turns world writes off, forgets what was pending
    // and lets the forced save clear the request. The quit then finds nothing it may write:
    // neither the old file gets the 99, nor does the new world's file appear with the old world's
    // record in it.
    manager->RequestSave();
    manager->SwitchWorld(WorldId::World2);
    harness.Quit();
    EXPECT_NE(Json::Read<PlayerData>(ReadText(folder / "data.json")).value->MergeCount, 99);
    EXPECT_FALSE(fs::exists(folder / "data1.json"));
}

// A world write must not use up the interval of the settings, nor the other way round. At 10
// seconds the world record has had no paced write yet and is written at once, while the settings,
// last written at 0, have to wait.
TEST_F(PlayerSaveManagerTest, TheSettingsRecordHasItsOwnInterval)
{
    auto manager = Make();
    manager->Tick(); // the constructor's request, at 0 s
    At(10);
    manager->RequestSave();
    manager->RequestSaveSettings();
    manager->Tick();
    EXPECT_EQ(files.Writes("data.json"), 2);
    EXPECT_EQ(files.Writes("settings.json"), 2);
    // One event from the first tick and one from the held-back request.
    EXPECT_EQ(settingsEvents, 2);
    At(15);
    // Fifteen seconds after the settings write at 0. The world write at 10 seconds plays no part
    // in this.
    manager->RequestSaveSettings();
    manager->Tick();
    EXPECT_EQ(files.Writes("settings.json"), 3);
}

// With the clock an hour back, the last write lies in the future and the time since then is
// negative. Waiting for 15 seconds to pass would block saving for more than an hour, so such a
// request is written at once.
TEST_F(PlayerSaveManagerTest, AClockSetBackNeverStopsSaving)
{
    auto manager = Make();
    manager->Tick();
    manager->RequestSave();
    manager->Tick();
    ASSERT_EQ(files.Writes("data.json"), 2);

    At(-3600);
    manager->RequestSave();
    manager->RequestSaveSettings();
    manager->Tick();
    EXPECT_EQ(files.Writes("data.json"), 3);
    EXPECT_EQ(files.Writes("settings.json"), 3);
    // From the new time on the interval counts again.
    At(-3590);
    // Ten seconds after the write at -3600, so the request is held back: the interval now runs
    // from the corrected clock.
    manager->RequestSave();
    manager->Tick();
    EXPECT_EQ(files.Writes("data.json"), 3);
}

// Takes the request made just before it along, so the pair leads to one world write and one event,
// not two.
TEST_F(PlayerSaveManagerTest, ForceSaveWritesBothAtOnceAndLeavesNothingPending)
{
    auto manager = Make();
    manager->Tick();
    At(1);
    manager->RequestSave();
    manager->ForceSave();
    EXPECT_EQ(files.Writes("data.json"), 2);
    // The three settings writes are the load's, the first tick's and the forced one.
    EXPECT_EQ(files.Writes("settings.json"), 3);
    EXPECT_EQ(dataEvents, 1);
    EXPECT_EQ(settingsEvents, 2);

    // Both request flags and both schedules were settled by the forced save, so the next tick
    // finds no work.
    manager->Tick();
    EXPECT_EQ(files.Writes("data.json"), 2);
    EXPECT_EQ(dataEvents, 1);
    EXPECT_EQ(settingsEvents, 2);

    // A forced write restarts the interval of requests.
    At(5);
    // Only 4 seconds after the forced write at 1 second, so the world count stays at 2.
    manager->RequestSave();
    manager->Tick();
    EXPECT_EQ(files.Writes("data.json"), 2);
}

// Guards against a listener that keeps the save going for ever. The world flag is cleared after
// the event has run, so a world request made by a listener is lost along with the one being
// handled.
TEST_F(PlayerSaveManagerTest, ARequestFromInsideTheChangeEventHasNoEffect)
{
    auto manager = Make();
    manager->Tick();
    Engine::ScopedConnection again = manager->OnPlayerDataChanged().Add(
        [&](IPlayerData&)
        {
            // The two calls end differently: the first flag is cleared when the world save
            // returns, while the second is looked at later in the same tick and is served there.
            manager->RequestSave();
            manager->RequestSaveSettings();
        });
    At(20);
    manager->RequestSave();
    manager->Tick();
    EXPECT_EQ(dataEvents, 1);
    EXPECT_EQ(settingsEvents, 2); // the settings request made inside the world event was handled

    // A request that survived the event would be handled here and raise both counts.
    manager->Tick();
    EXPECT_EQ(dataEvents, 1);
    EXPECT_EQ(settingsEvents, 2);
}

// The current world decides the name of the world file. Once it has changed, writing the old
// record would put it under the new world's name, so the manager gives up world writes for good
// and leaves the new world to the next manager.
TEST_F(PlayerSaveManagerTest, SwitchWorldStopsWorldWritesForTheRestOfTheScene)
{
    auto manager = Make();
    manager->Tick();
    manager->PlayerData().MergeCount = 7;
    At(20);
    manager->SwitchWorld(WorldId::World2);

    EXPECT_EQ(manager->Settings().CurrentWorld(), WorldId::World2);
    EXPECT_THAT(harness.Messages(LogType::Log), Contains("Switching to world World2"));
    // The forced save still tries the world record and meets the switched-off flag, which leads to
    // this warning instead of a write. The change event is left out too.
    EXPECT_THAT(harness.Messages(LogType::Warning), Contains("Attempted to save but saving was disabled"));
    EXPECT_EQ(files.Writes("data.json"), 1);
    EXPECT_EQ(files.Writes("data1.json"), 0);
    EXPECT_EQ(dataEvents, 0);
    // The settings do have to reach the disk, because the next manager learns from them which
    // world to load.
    EXPECT_EQ(Json::Read<PlayerSettings>(ReadText(folder / "settings.json")).value->CurrentWorld(),
              WorldId::World2);

    At(60);
    manager->RequestSave();
    manager->RequestSaveSettings();
    manager->Tick();
    EXPECT_EQ(files.Writes("data.json"), 1);
    EXPECT_EQ(files.Writes("data1.json"), 0);
    EXPECT_EQ(dataEvents, 0);
    // Load, first tick, the switch's forced save and this request: settings are still saved after
    // a switch.
    EXPECT_EQ(files.Writes("settings.json"), 4);

    // The scene is loaded asynchronously, so a few frames have to pass before it is the active
    // one.
    harness.Step(3);
    EXPECT_EQ(harness.activeScene().name(), "Main");

    // The next scene's manager loads the new world.
    auto next = Make();
    EXPECT_TRUE(fs::exists(folder / "data1.json"));
    // The 7 set on the old world's record did not travel along; the new world starts from a new
    // record.
    EXPECT_EQ(next->PlayerData().MergeCount, 0);
}

// File names in a bundle come from outside, so a name is accepted only if it equals a name this
// system writes. No path is cleaned up or shortened: anything with a folder in it simply fails to
// match.
TEST_F(PlayerSaveManagerTest, ReplaceDataWritesOnlyTheSaveFilesItKnows)
{
    auto manager = Make();
    manager->Tick();
    manager->Settings().GemBalance = 5;
    // The restore must not touch this backup, so one is needed before it starts.
    manager->ForceSave(); // leaves "settings.json.backup"
    const std::string backup = ReadText(folder / "settings.json.backup");
    ASSERT_FALSE(backup.empty());
    fs::create_directories(folder / "sub");
    const std::string restoredWorld = WorldText(11);

    // Five names pass and ten are refused. Among the near misses, data0.json fails because world 0
    // is saved as data.json, and the core settings name fails because it has no slot number.
    const std::map<std::string, std::string> bundle = {
        {"settings.json", "{\"Version\":13}"},
        {"data.json", restoredWorld},
        {"data1.json", WorldText(12)},
        {"data1000.json", WorldText(13)},
        {"Kestrix.SaveData.AchievementState0.json", "{}"},
        {"../escaped.json", "x"},
        {"/tmp/absolute.json", "x"},
        {"sub/data.json", "x"},
        {"data-1.json", "x"},
        {"data0.json", "x"},
        {"data1.json.backup", "x"},
        {"saveexception", "x"},
        {"Kestrix.SaveData.CoreSettings.json", "x"},
        {"notes.txt", "x"},
        {"", "x"},
    };
    manager->ReplaceData(bundle);

    EXPECT_THAT(harness.Messages(LogType::Log), Contains("Replacing data for 15 files"));
    EXPECT_EQ(ReadText(folder / "settings.json"), "{\"Version\":13}");
    EXPECT_EQ(ReadText(folder / "data1.json"), WorldText(12));
    EXPECT_EQ(ReadText(folder / "data1000.json"), WorldText(13));
    EXPECT_EQ(ReadText(folder / "Kestrix.SaveData.AchievementState0.json"), "{}");
    // A replaced file does not push its former text into the backup, unlike the forced save
    // earlier in this test.
    EXPECT_EQ(ReadText(folder / "settings.json.backup"), backup);
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
    for (const char* refused :
         {"escaped.json", "sub/data.json", "data-1.json", "data0.json", "data1.json.backup", "saveexception",
          "Kestrix.SaveData.CoreSettings.json", "notes.txt"})
        EXPECT_FALSE(fs::exists(folder / refused)) << refused;
    // The entry with the parent folder in its name would have landed here if it had been joined to
    // the save path.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "escaped.json"));
    // One error for each of the ten refused names, and none for the five accepted ones.
    EXPECT_EQ(harness.Messages(LogType::Error).size(), 10u);

    // The stale records in memory never overwrite the restored files.
    At(60);
    manager->RequestSave();
    manager->RequestSaveSettings();
    manager->Tick();
    // A forced save skips the interval but not the switched-off writes, so it is the strongest
    // attempt to overwrite the restored texts.
    manager->ForceSave();
    EXPECT_EQ(ReadText(folder / "settings.json"), "{\"Version\":13}");
    EXPECT_EQ(ReadText(folder / "data.json"), restoredWorld);
}

// A restore goes through temporary files first, so a failure there can still leave the real files
// as they were. The exception leaves ReplaceData before the lines that stop saving, which is why
// the manager keeps writing its own records.
TEST_F(PlayerSaveManagerTest, AFailedReplaceChangesNoFileAndSavingGoesOn)
{
    auto manager = Make();
    manager->Tick();
    const std::string world = ReadText(folder / "data.json");
    const std::string settings = ReadText(folder / "settings.json");
    // The first file, or a later one after the first is staged.
    for (const char* failing : {"data.json.tmp", "settings.json.tmp"})
    {
        // The bundle is a sorted map, so data.json comes first. Failing on its temporary file ends
        // the restore at the start; failing on the one for the settings ends it when data.json.tmp
        // already exists and has to be removed again.
        files.failing = {failing};
        EXPECT_THROW(manager->ReplaceData({{"data.json", WorldText(5)}, {"settings.json", "{}"}}),
                     std::runtime_error)
            << failing;
        EXPECT_EQ(ReadText(folder / "data.json"), world) << failing;
        EXPECT_EQ(ReadText(folder / "settings.json"), settings) << failing;
        for (const char* leftover : {"data.json.tmp", "settings.json.tmp", "data.json.replaced"})
            EXPECT_FALSE(fs::exists(folder / leftover)) << leftover;
    }
    files.failing.clear();
    manager->PlayerData().MergeCount = 77;
    manager->ForceSave();
    EXPECT_NE(ReadText(folder / "data.json"), world) << "the records are still written";

    // An empty bundle is accepted and logged like any other.
    EXPECT_NO_THROW(manager->ReplaceData({}));
    EXPECT_THAT(harness.Messages(LogType::Log), Contains("Replacing data for 0 files"));
}

// World files are found by going through the world ids, so files of worlds that were never played
// in this run are deleted as well.
TEST_F(PlayerSaveManagerTest, ResetDeletesEveryPlayerFileInBothFolders)
{
    auto manager = Make();
    manager->ForceSave();
    WriteText(folder / "data5.json", WorldText(1));
    WriteText(folder / "data114.json", WorldText(1));
    WriteText(older / "data.json", WorldText(1));
    WriteText(older / "settings.json", "{}");
    WriteText(folder / "Kestrix.SaveData.CoreSettings0.json", "{}");
    manager->PlayerData().MergeCount = 3;

    manager->Reset();
    for (const char* name : {"data.json", "data5.json", "data114.json", "settings.json"})
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_FALSE(fs::exists(older / "data.json"));
    EXPECT_FALSE(fs::exists(older / "settings.json"));
    // Belongs to another save manager, so it stays although it lies in the same folder.
    EXPECT_TRUE(fs::exists(folder / "Kestrix.SaveData.CoreSettings0.json"));
    // Only files are deleted. The record in memory stays as it is, and saving is not switched off.
    EXPECT_EQ(manager->PlayerData().MergeCount, 3);
}

// Neither record exists in the save folder, so both are taken from the older one and written to
// the save folder during the load.
TEST_F(PlayerSaveManagerTest, FilesOfOlderBuildsAreMovedIntoTheSaveFolder)
{
    PlayerSettings oldSettings;
    oldSettings.GemBalance = 40;
    WriteText(older / "settings.json", Json::Write(oldSettings));
    WriteText(older / "data.json", WorldText(9));

    auto manager = Make();
    EXPECT_EQ(manager->Settings().GemBalance, 40);
    EXPECT_EQ(manager->PlayerData().MergeCount, 9);
    EXPECT_EQ(Json::Read<PlayerData>(ReadText(folder / "data.json")).value->MergeCount, 9);
    // The older copy is left in place: the record is brought over, not taken away.
    EXPECT_TRUE(fs::exists(older / "data.json"));
}

// The fixes are added out of order to show that the manager sorts them. The settings start at
// version 1, so fix 1 is skipped and 2 and 3 run; the world record is new and gets both of its
// fixes.
TEST_F(PlayerSaveManagerTest, FixesRunOnceInVersionOrderAndTheFixedRecordIsWrittenAtOnce)
{
    for (int version : {3, 1, 2})
        settingsFixes.push_back(std::make_unique<MarkingSettingsFix>(version));
    for (int version : {2, 1})
        dataFixes.push_back(std::make_unique<MarkingDataFix>(version));
    PlayerSettings atOne;
    atOne.Version = 1;
    WriteText(folder / "settings.json", Json::Write(atOne));

    auto manager = Make();
    EXPECT_EQ(manager->Settings().Version, 3);
    EXPECT_EQ(manager->Settings().CompletedSurveyIds, (std::vector<std::string>{"fix2", "fix3"}));
    EXPECT_EQ(manager->PlayerData().Version, 2);
    // The digits read 1, then 2: both fixes ran once, lower version first.
    EXPECT_EQ(manager->PlayerData().MergeCount, 12);
    EXPECT_EQ(Json::Read<PlayerSettings>(ReadText(folder / "settings.json")).value->Version, 3);
    EXPECT_EQ(Json::Read<PlayerData>(ReadText(folder / "data.json")).value->Version, 2);
    // Two fixes on the settings lead to one write, made after the last of them.
    EXPECT_EQ(files.Writes("settings.json"), 1);
    EXPECT_EQ(files.Writes("data.json"), 1); // made and fixed in one write

    // A record already at the newest level is neither fixed nor written by the next load.
    files.writes.clear();
    auto next = Make();
    // Index 0 holds version 3, the first one added, so this is the fix a wrongly stored version
    // would run again.
    EXPECT_EQ(settingsFixes[0]->runs, 1);
    EXPECT_EQ(dataFixes[0]->runs, 1);
    // The load writes only records that are new, brought over or fixed. The first tick would write
    // the settings, but this manager is not ticked.
    EXPECT_EQ(files.Writes("settings.json"), 0);
    EXPECT_EQ(files.Writes("data.json"), 0);
}

// Uses the plain variant, where a file that is there but cannot be read gives no record at all.
// Going on with a new record would overwrite the player's file, so the manager shows the error
// screen and stops writing both records.
TEST_F(PlayerSaveManagerTest, ARecordThatLoadsAsNothingIsFatalAndNothingIsWritten)
{
    struct Case
    {
        const char* corrupt;
        const char* message;
    };
    const Case cases[] = {{"settings.json", "Player settings was null! Cannot continue"},
                          {"data.json", "Player data was null! Cannot continue"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.corrupt);
        fs::remove(folder / "settings.json");
        fs::remove(folder / "data.json");
        // Built and dropped only to leave two readable files, so that the file named by the case
        // is the single cause of the failure.
        Make(false).reset();
        WriteText(folder / c.corrupt, "{not json");
        handler.fatals.clear();
        files.writes.clear();

        auto manager = Make(false);
        // Exactly one, also when the settings are the unreadable file: the load stops there and
        // never gets to the world record.
        ASSERT_EQ(handler.fatals.size(), 1u);
        EXPECT_EQ(handler.fatals[0].reason, "NullReferenceException");
        EXPECT_EQ(handler.fatals[0].message, c.message);
        manager->RequestSave();
        manager->RequestSaveSettings();
        manager->Tick();
        // Requests, a tick and a forced save are tried in turn, since each reaches the write by
        // its own route.
        manager->ForceSave();
        EXPECT_TRUE(files.writes.empty());
        EXPECT_EQ(ReadText(folder / c.corrupt), "{not json");
    }
}

// The same unreadable text that ends the game in the plain variant leads to a new record here, at
// version 0.
TEST_F(PlayerSaveManagerTest, TheAndroidLoadNeverFailsOnAnUnreadableFile)
{
    WriteText(folder / "settings.json", "{not json");
    auto manager = Make();
    EXPECT_TRUE(handler.fatals.empty());
    EXPECT_EQ(manager->Settings().Version, 0);
}

// The file service has no writer here, so the attempt has failed by the time it is handed over,
// and the tick that made it also reports it.
TEST_F(PlayerSaveManagerTest, AFailedWriteIsReportedOnItsTickAndRetriedByTheNextRequest)
{
    auto manager = Make();
    manager->Tick();
    std::vector<std::string> reported;
    Engine::ScopedConnection failures = errors.OnSaveException().Add([&](const std::exception& failure)
                                                                     { reported.push_back(failure.what()); });
    files.failing.insert("data.json");

    At(20);
    manager->RequestSave();
    manager->Tick();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_THAT(reported[0], HasSubstr("No space left on device"));
    ASSERT_EQ(handler.logged.size(), 1u);
    EXPECT_THAT(handler.logged[0], HasSubstr("ErrorSaving: "));
    // The side file holds the name of the exception's type, not its message.
    EXPECT_THAT(ReadText(folder / "saveexception"), HasSubstr("filesystem_error"));
    // The change event is raised although the write failed: the record in memory has changed
    // either way.
    EXPECT_EQ(dataEvents, 1);

    // The failed attempt did not restart the interval.
    files.failing.clear();
    // Only one second later, yet the request is written, because the interval runs from the last
    // write that succeeded.
    At(21);
    manager->RequestSave();
    manager->Tick();
    // The load's write and this one.
    EXPECT_EQ(files.Writes("data.json"), 2);
    EXPECT_EQ(reported.size(), 1u);

    // A forced write that fails is logged but raises no failed-save event.
    files.failing.insert("settings.json");
    manager->ForceSave();
    manager->Tick();
    // One entry for the failed world write and one for the failed forced write; the number of
    // events stays at one.
    EXPECT_EQ(handler.logged.size(), 2u);
    EXPECT_EQ(reported.size(), 1u);
}

// The manager's save path has its links resolved, so the expected path is resolved as well before
// the comparison. World 0 has no number in its name, and a path is given for world 100 although no
// such file has been made.
TEST_F(PlayerSaveManagerTest, FilePaths)
{
    auto manager = Make();
    EXPECT_EQ(manager->GetSettingsFilePath(), (fs::weakly_canonical(folder) / "settings.json").string());
    EXPECT_EQ(manager->GetDataFilePath(0), (fs::weakly_canonical(folder) / "data.json").string());
    EXPECT_EQ(manager->GetDataFilePath(100), (fs::weakly_canonical(folder) / "data100.json").string());
}

// Every stored member of both records survives a write through the manager and a new manager's
// load.
TEST_F(PlayerSaveManagerTest, FullyPopulatedRecordsReadBackEqual)
{
    // A member missing from the stored text would come back as its default, so the records are
    // filled by hand with values that are meant to be recognised after the load.
    auto manager = Make();
    IPlayerSettings& settings = manager->Settings();
    using ProductId = Data::PurchaseData::Id;
    using Zoravel::Data::AccessoryId;
    // This fixture passes no fixes here, so the version is stored and read back unchanged.
    settings.Version = 13;
    settings.SoundsOn = false;
    settings.MusicOn = false;
    settings.VibrationOn = false;
    settings.UnlockedOtherBiome = true;
    settings.FirstInstallTime = DateTime(2023, 1, 2, 3, 4, 5, DateTimeKind::Local);
    settings.FirstInstallVersion = "1.2.3";
    settings.PromptStatus =
        Json::Read<UserPromptStatus>(
            R"({"ShownSystemPrompt":{"Rating":true},"AskCount":{"Social":2},"AskThreshold":{"CloudSave":5},"AskSession":{"Notification":"0f8fad5b-d9cb-469f-a165-70867728950e"}})")
            .value.value();
    settings.LastPromptTime = DateTime(2023, 2, 1, 0, 0, 0, DateTimeKind::Local);
    // The current world selects the file the world record goes to. World1 keeps it at data.json,
    // the file the load of this manager used.
    settings.SetCurrentWorld(WorldId::World1);
    settings.StartingWorld = WorldId::World2;
    settings.AgreedToPrivacyPolicy = true;
    settings.MarkAsPurchased(ProductId::NoAds);
    settings.ClearItem(ProductId::TinyGemPack);
    settings.TrialUpgrade(ProductId::MoreGifts, DateTime(2024, 6, 1, 12, 0, 0, DateTimeKind::Local));
    settings.LastProductTrialUse = DateTime(2024, 5, 1, 9, 0, 0, DateTimeKind::Local);
    // Nine billion is above 2,147,483,647, so a member cut down to 32 bits would not survive.
    settings.TotalPlayTimeSeconds = 9'000'000'000LL;
    settings.BoostInventory["1h2x"] = {};
    settings.BoostInventory["1h2x"].Id = "1h2x";
    settings.BoostInventory["1h2x"].Qty = 2;
    settings.ActiveBoosts.push_back({"5m2x", DateTime(2024, 5, 1, 9, 30, 0, DateTimeKind::Local)});
    settings.AccessoryInventory[AccessoryId::Crown] = 2;
    // An id given by its number has to read back the same way as one given by its name.
    settings.AccessoryInventory[static_cast<AccessoryId>(43)] = 1;
    settings.AccessoriesUnlocked[AccessoryId::HollyXmasCostume] = true;
    // The key is made of a world and a number, so the stored form of the key has to carry both
    // parts.
    settings.AccessoriesActive[{WorldId::World2, 4}] = AccessoryId::Crown;
    settings.AccessoriesActive[{WorldId::World5HousePets, 12}] = AccessoryId::HollyXmasCostume;
    settings.RetentionGiftsReceived = 1;
    // Pairs an ordinary date with the smallest one, so the lower end of the date range is covered;
    // the world record below covers the upper end.
    settings.DailyDeliveries[ProductId::VipGemDelivery] = {DateTime(2024, 4, 1, 8, 0, 0, DateTimeKind::Local),
                                                           DateTime::MinValue()};
    settings.AskedAboutCloudSave = true;
    settings.CloudSaveEnabled = true;
    settings.analytics_user_ids = {"a1", "a2"};
    settings.advertising_ids = {"ad"};
    settings.device_ids = {"dev"};
    settings.StarterPackOfferActive = true;
    settings.StarterPackType = Zoravel::Game::PackType::Explorer;
    settings.StartPackOfferEndInSeconds = DateTime(2024, 5, 2, 10, 0, 0, DateTimeKind::Local);
    settings.GemBalance = 123456789012LL;
    settings.Notifications.push_back({Data::NotificationType::Referral, 3});
    settings.Flags[PlayerFlag::FollowedTwitter] = true;
    settings.NumberOfHoldAdsPrompted = 2;
    settings.LastHoldAdPromptTime = DateTime(2024, 5, 1, 7, 0, 0, DateTimeKind::Local);
    settings.MergePoints = 77;
    settings.UnlockedWorlds = {WorldId::World1, WorldId::World2, WorldId::EventHoliday2021};
    settings.MergePointSnapShots[WorldId::World3] = 10;
    settings.ExperienceLevel[WorldId::World1] = 12;
    settings.MaxUnlockLevel[WorldId::World2] = 8;
    // Too large to be held exactly in a float. The text must have enough digits to give back the
    // same float, not the decimal number written here.
    settings.CoinBalance[WorldId::World1] = 1.5e15f;
    // In UTC and with milliseconds, while the dates around it are local and in whole seconds, so
    // both forms are read back.
    settings.LastCloudSave = DateTime(2024, 5, 1, 6, 0, 0, 125, DateTimeKind::Utc);
    settings.ActiveOfferId = "offer";
    settings.OfferEndDate = DateTime(2024, 5, 3, 0, 0, 0, DateTimeKind::Local);
    settings.PurchasedOfferIds = {"o1"};
    settings.ShownOfferIds["o2"] = DateTime(2024, 4, 3, 0, 0, 0, DateTimeKind::Local);
    settings.OfferStartDate = DateTime(2024, 5, 1, 0, 0, 0, DateTimeKind::Local);
    settings.AdRewardedCount = 4;
    settings.AdRewardClass = "Top";
    settings.AdRewardRecordTime = DateTime(2024, 4, 30, 0, 0, 0, DateTimeKind::Local);
    settings.MTXCount = 2;
    settings.MTXTotal = 4.99f;
    settings.MTXClass = "Bottom";
    settings.UQ = "uq";
    settings.MTXClassRecordTime = DateTime(2024, 4, 29, 0, 0, 0, DateTimeKind::Local);
    settings.CalendarDaysCollected = 5;
    settings.LastCalendarCollected = DateTime(2024, 4, 28, 0, 0, 0, DateTimeKind::Local);
    settings.TutorialProgress[Zoravel::Tutorial::TutorialType::Boost] = 3;
    settings.WorldUnlockStrategy = Zoravel::WorldUnlock::WorldUnlockStrategyType::ExperienceLevel;
    settings.LatestFeedEntry = DateTime(2024, 4, 27, 0, 0, 0, DateTimeKind::Local);
    settings.CompletedEvents[WorldId::EventSpring] = DateTime(2024, 3, 1, 0, 0, 0, DateTimeKind::Local);
    settings.ActiveSurveyId = "s1";
    settings.SurveyEndDate = DateTime(2024, 4, 26, 0, 0, 0, DateTimeKind::Local);
    settings.CompletedSurveyIds = {"s0"};
    settings.ShownSurveyIds["s1"] = DateTime(2024, 4, 25, 0, 0, 0, DateTimeKind::Local);
    settings.SurveyStartDate = DateTime(2024, 4, 24, 0, 0, 0, DateTimeKind::Local);
    settings.MegaBundleDropAdWatchCount = 3;
    settings.CollectedReferralPrizes = {1, 2};
    settings.ReferralCode = "ABCDEF";
    settings.ClaimedReferralCode = "GHIJKL";
    settings.ClaimedReferralBonus = true;
    settings.ReferralTabFirstShown = DateTime(2024, 4, 23, 0, 0, 0, DateTimeKind::Local);
    settings.ReferralLinkShort = "https://example.invalid/s";
    settings.ReferralLinkLong = "https://example.invalid/long?x=1";
    settings.WorldBadges.push_back(
        {WorldId::World1, Zoravel::Badge::WorldBadgeType::XPLevel, Zoravel::Badge::BadgeTier::Tier5});
    settings.ReferralLastForceShow = DateTime(2024, 4, 22, 0, 0, 0, DateTimeKind::Local);
    settings.BestBasketsEnabled = false;
    settings.WorldSelectorOfferStart = DateTime(2024, 4, 21, 0, 0, 0, DateTimeKind::Local);
    settings.AdPassOfferStart = DateTime(2024, 4, 20, 0, 0, 0, DateTimeKind::Local);

    IPlayerData& world = manager->PlayerData();
    world.Version = 4;
    world.SpawnerTaps = 10;
    world.NewUnlockDismissedCount = 2;
    world.MergeCount = 30;
    world.OpenedBundleCount = 20;
    world.TutorialProgress = 6;
    world.TutorialActive = false;
    world.NewBiomeClicked = true;
    world.CoinBalance = 1234.5f;
    world.ExperienceLevel = 12;
    world.ExperiencePoints = 345;
    world.MaxLevelMerges = 1;
    world.LastExitTime = DateTime(2024, 5, 1, 9, 59, 59, 999, DateTimeKind::Local);
    world.LastMergeTime = DateTime(2024, 5, 1, 9, 58, 0, DateTimeKind::Local);
    world.MergeComboCount = 3;
    world.Slots[0] = {5, Zoravel::Game::ContainerType::None};
    world.Slots[11] = {0, Zoravel::Game::ContainerType::BusyBee};
    world.MaxUnlockLevel = 8;
    world.LastCurrencyMultplier = DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Local);
    // The largest date, at which any added offset or rounding up would leave the range.
    world.CurrencyMultiplierEndTime = DateTime::MaxValue();
    world.LastSpecialDelivery = DateTime(2024, 4, 1, 0, 0, 0, DateTimeKind::Local);
    world.LastBonusGiftTime = DateTime(2024, 4, 2, 0, 0, 0, DateTimeKind::Local);
    // A tenth has no exact binary form, so this needs a faithful round trip through text as well.
    world.IncrementalGrindCurrency = 0.1f;
    world.TotalPlayTimeSeconds = 3600;
    world.PurchasedPartyPass = true;
    world.IncrementPurchaseCount(3);
    world.FreePurchasesThisLevel = 1;
    world.DailyAdWatchForPlatformTime = DateTime(2024, 4, 30, 0, 0, 0, DateTimeKind::Local);
    world.DailyAdWatchForPlatform = 2;
    world.AdWatchExperienceLevel = 13;
    world.AdWatchStoreUnlockLevel = 7;
    world.HasRequestedReview = true;
    world.HasRequestedNotifications = false;
    // The interface gives no direct way to this member. The cast back to the concrete record is
    // allowed because the manager's record is not itself const.
    const_cast<PlayerData&>(static_cast<const PlayerData&>(world)).PurchaseStatus[ProductId::BestBaskets] =
        true;

    manager->ForceSave();
    // Copied after the forced save, because that save stamps LastSaveTime on the record. A copy
    // made earlier would differ from the file in that one member.
    const auto expectedSettings = static_cast<const PlayerSettings&>(manager->Settings());
    const auto expectedWorld = static_cast<const PlayerData&>(manager->PlayerData());
    manager.reset();

    auto next = Make();
    EXPECT_EQ(static_cast<const PlayerSettings&>(next->Settings()), expectedSettings);
    EXPECT_EQ(static_cast<const PlayerData&>(next->PlayerData()), expectedWorld);
    // The records are compared a second time as text, so what the loaded one would write next is
    // also unchanged.
    EXPECT_EQ(Json::Write(static_cast<const PlayerSettings&>(next->Settings())),
              Json::Write(expectedSettings));
}

// Values no game could have written read as the member's default, each with a warning; a current
// world the game does not have reads as the first world, whose file is then the one loaded.
TEST_F(PlayerSaveManagerTest, LoadedValuesOutOfRangeReadAsTheirDefaults)
{
    // Seven members hold a value to be rejected, while MergePoints and the entry for World2 are
    // fine and have to survive. Maps and lists lose only their bad entries; a single value falls
    // back to its default.
    WriteText(folder / "settings.json",
              R"({"GemBalance":-5,"MergePoints":12,"CurrentWorld":999,"StartingWorld":77,)"
              R"("CoinBalance":{"World1":"NaN","World2":3.5},"ExperienceLevel":{"World1":-2},)"
              R"("UnlockedWorlds":{"$values":[0,999,1]},"MTXTotal":"Infinity"})");
    struct Case
    {
        const char* member;
        const char* stored;
    };
    // The number 1e39 is valid JSON but above the largest float, about 3.4e38, so it is rejected
    // like the two values given as strings.
    const Case cases[] = {{"CoinBalance", "\"NaN\""},    {"CoinBalance", "\"Infinity\""},
                          {"CoinBalance", "1e39"},       {"CoinBalance", "-1.5"},
                          {"ExperienceLevel", "-3"},     {"MergeCount", "-1"},
                          {"TotalPlayTimeSeconds", "-9"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.member) + " " + c.stored);
        WriteText(folder / "data.json",
                  std::string(R"({"SpawnerTaps":4,")") + c.member + "\":" + c.stored + "}");
        // Without this, a backup could stand in for the file the case is about.
        fs::remove(folder / "data.json.backup");
        // Warnings are counted for one load at a time.
        harness.ClearLogs();
        // The manager is never ticked. A tick would write the corrected settings, and the next
        // round would then find nothing to warn about in them.
        auto manager = Make();
        EXPECT_TRUE(handler.fatals.empty());
        const PlayerData defaults;
        const IPlayerData& world = manager->PlayerData();
        EXPECT_EQ(world.CoinBalance, defaults.CoinBalance);
        EXPECT_EQ(world.ExperienceLevel, defaults.ExperienceLevel);
        EXPECT_EQ(world.MergeCount, defaults.MergeCount);
        EXPECT_EQ(world.TotalPlayTimeSeconds, defaults.TotalPlayTimeSeconds);
        EXPECT_EQ(world.SpawnerTaps, 4) << "the values that fit are kept";

        const IPlayerSettings& settings = manager->Settings();
        EXPECT_EQ(settings.GemBalance, 0);
        EXPECT_EQ(settings.MergePoints, 12);
        EXPECT_EQ(settings.CurrentWorld(), WorldId::World1);
        // An unknown starting world becomes None, whereas an unknown current world becomes World1,
        // since a world has to be loaded in any case.
        EXPECT_EQ(settings.StartingWorld, WorldId::None);
        EXPECT_EQ(settings.CoinBalance, (std::map<WorldId, float>{{WorldId::World2, 3.5f}}));
        EXPECT_TRUE(settings.ExperienceLevel.empty());
        // Of the stored ids 0, 999 and 1, the middle one is dropped and the order of the others is
        // kept.
        EXPECT_EQ(settings.UnlockedWorlds, (std::vector<WorldId>{WorldId::World1, WorldId::World2}));
        EXPECT_EQ(settings.MTXTotal, 0.0f);
        // One warning per member: seven of the settings and one of the world.
        int warnings = 0;
        for (const std::string& warning : harness.Messages(LogType::Warning))
            warnings += warning.find("out of range") != std::string::npos ||
                                warning.find("no world of the game") != std::string::npos ||
                                warning.find("UnlockedWorlds") != std::string::npos
                            ? 1
                            : 0;
        // GemBalance, CurrentWorld, StartingWorld, CoinBalance, ExperienceLevel, UnlockedWorlds
        // and MTXTotal make seven; the member of the case is the eighth.
        EXPECT_EQ(warnings, 8);
        // The current world is put right before the file name is built from it, so the unknown id
        // never becomes a file.
        EXPECT_FALSE(fs::exists(folder / "data999.json"));
    }
}

// A torn global file with no backup (9,999 gems in it) is kept aside, reported to the crash
// log, and survives every write of the new record that follows.
TEST_F(PlayerSaveManagerTest, AnUnreadableFileIsKeptAsideAndReported)
{
    // Breaks off in the middle of a member name, so it does not parse, although the balance is
    // still legible to a person.
    const std::string torn = R"({"$type":"Kestrix.SaveData.PlayerSettings, Zoravel","GemBalance":9999,"Sou)";
    WriteText(folder / "settings.json", torn);
    auto manager = Make();
    EXPECT_EQ(manager->Settings().GemBalance, 0);
    // Reported on the first tick, not while the manager is being built.
    EXPECT_TRUE(handler.logged.empty());
    manager->Tick();
    ASSERT_EQ(handler.logged.size(), 1u);
    EXPECT_THAT(handler.logged[0], HasSubstr("UnreadableSaveFile: "));
    EXPECT_THAT(handler.logged[0],
                HasSubstr("settings.json could not be read and is kept as settings.json.corrupt-"));
    // The list of reports is emptied by the first flush, so this tick does not report the file
    // again.
    manager->Tick();
    At(20);
    // Two forced saves replace both the new settings file and its backup, which shows that the
    // kept copy is under neither name.
    manager->ForceSave();
    manager->ForceSave();
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("settings.json.corrupt-"))
        {
            ++kept;
            EXPECT_EQ(ReadText(entry.path()), torn);
        }
    // The text was moved aside once, during the load; later writes add no further copies.
    EXPECT_EQ(kept, 1);
}

// A full disk at the first start: the game goes on with new records in memory, says so once in
// the engine log per record, and writes them as soon as the disk lets it.
TEST_F(PlayerSaveManagerTest, AFullDiskNeverStopsTheGameAndIsSaidOncePerRecord)
{
    // Fails both records by name, while other files can still be written.
    files.failing = {"settings.json", "data.json"};
    std::unique_ptr<SaveManager> manager;
    ASSERT_NO_THROW(manager = Make());
    EXPECT_TRUE(handler.fatals.empty());
    int reported = 0;
    Engine::ScopedConnection failures =
        errors.OnSaveException().Add([&](const std::exception&) { ++reported; });
    const auto engineLogged = [&](const std::string& name)
    {
        int count = 0;
        for (const std::string& error : harness.Messages(LogType::Error))
            count += error.starts_with("ErrorSaving " + name + ": ") ? 1 : 0;
        return count;
    };
    manager->Tick();
    // At least one and not an exact number, since the failed writes of the load and of this tick
    // both count.
    EXPECT_GE(reported, 1);
    for (int second = 20; second <= 80; second += 20)
    {
        // Twenty seconds apart, so the interval never holds a request back and each round makes
        // new attempts.
        At(second);
        manager->RequestSave();
        manager->RequestSaveSettings();
        manager->Tick();
    }
    // Four more failed rounds add nothing here: the engine log mentions only the first failure of
    // a run.
    EXPECT_EQ(engineLogged("settings.json"), 1);
    EXPECT_EQ(engineLogged("data.json"), 1);
    // The crash log is not limited in this way and gets an entry for each failure.
    EXPECT_GE(handler.logged.size(), 4u);
    EXPECT_FALSE(fs::exists(folder / "settings.json"));

    // Space again: the held-back records go to disk without a new request.
    files.failing.clear();
    // A failed record stays pending, so a plain tick is enough once the interval allows it.
    At(100);
    manager->Tick();
    EXPECT_TRUE(fs::exists(folder / "settings.json"));
    EXPECT_TRUE(fs::exists(folder / "data.json"));
    // A new run of failures is said again.
    files.failing = {"data.json"};
    // The success at 100 seconds ended the first run, so this failure counts as the first of a new
    // one.
    At(120);
    manager->RequestSave();
    manager->Tick();
    EXPECT_EQ(engineLogged("data.json"), 2);
}

TEST_F(PlayerSaveManagerTest, ACloudRestoreLogsFileNamesAndSizesOnly)
{
    // Puts a recognisable id into the restored text and then searches the log entries of all kinds
    // for it.
    auto manager = Make();
    PlayerSettings restored;
    restored.device_ids = {"device-id-that-must-not-be-logged"};
    const std::string text = Json::Write(restored);
    manager->ReplaceData({{"settings.json", text}});
    for (const auto& entry : harness.logs())
        EXPECT_EQ(entry.condition.find("device-id-that-must-not-be-logged"), std::string::npos)
            << entry.condition;
    EXPECT_THAT(harness.Messages(LogType::Log),
                Contains("settings.json " + std::to_string(text.size()) + " bytes"));
    // The text is stored exactly as it came, without being read and written anew.
    EXPECT_EQ(ReadText(folder / "settings.json"), text);
}

// The measured cases on the manager: a global file that is missing, a pipe, a folder, a link to
// a device, empty or torn, beside a good backup (777 gems) or a torn one.
TEST_F(PlayerSaveManagerTest, TheGlobalRecordComesFromItsBackupWhateverHappenedToItsFile)
{
    enum class Entry
    {
        Missing,
        Pipe,
        Folder,
        DeviceLink,
        Empty,
        Torn,
    };
    // Tests six states of the file against two of the backup, twelve cases in all. The balance of
    // 777 can come only from the backup, so it shows which source was used.
    PlayerSettings saved;
    saved.GemBalance = 777;
    const std::string good = Json::Write(saved);
    const std::string torn = good.substr(0, good.size() / 2);
    for (const bool goodBackup : {true, false})
        for (const Entry entry :
             {Entry::Missing, Entry::Pipe, Entry::Folder, Entry::DeviceLink, Entry::Empty, Entry::Torn})
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(entry)) +
                         (goodBackup ? " good backup" : " torn backup"));
            // Starts from an empty folder, because the previous case left its files and kept
            // copies behind.
            fs::remove_all(folder);
            fs::create_directories(folder);
            const fs::path file = folder / "settings.json";
            switch (entry)
            {
            case Entry::Missing:
                break;
            case Entry::Pipe:
                // Opening a pipe for reading blocks until someone opens it for writing, so a load
                // that merely opened the file would hang here.
                ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
                break;
            case Entry::Folder:
                // The inner folder keeps it from being empty, so it can neither be removed as an
                // empty folder nor be replaced by renaming a file over it.
                fs::create_directories(file / "inside");
                break;
            case Entry::DeviceLink:
                // The device never reaches an end, so reading until the end of the file would not
                // stop.
                fs::create_symlink("/dev/zero", file);
                break;
            case Entry::Empty:
                WriteText(file, "");
                break;
            case Entry::Torn:
                WriteText(file, torn);
                break;
            }
            WriteText(folder / "settings.json.backup", goodBackup ? good : torn);

            auto manager = Make();
            EXPECT_TRUE(handler.fatals.empty());
            EXPECT_EQ(manager->Settings().GemBalance, goodBackup ? 777 : 0);
            if (goodBackup)
            {
                // A new record given the same balance by chance would still have another id.
                EXPECT_EQ(manager->Settings().PlayerId, saved.PlayerId);
            }
            manager->Tick();
            At(30);
            manager->ForceSave();
            // The destructor sees writes under way to their end before the folder is listed.
            manager.reset();
            // Whatever could not be read is still there, under a name of its own.
            int kept = 0;
            for (const auto& found : fs::directory_iterator(folder))
                kept += found.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
            // Counts the file if there was one, and the backup if it was torn: a pipe beside a
            // good backup gives 1, a torn file beside a torn backup gives 2, and a missing file
            // beside a good backup gives 0. An empty file counts as unreadable too.
            EXPECT_EQ(kept, (entry != Entry::Missing ? 1 : 0) + (goodBackup ? 0 : 1));
            // A further manager loads what the first one wrote, so the recovery has lasted and
            // does not rest on the backup being read again.
            EXPECT_EQ(Make()->Settings().GemBalance, goodBackup ? 777 : 0);
            At(0);
        }
}

// The player save manager on the run's writer, as the game builds it: the frame hands the texts
// over, and the disk is written off it.
class SaveManagerOnAWriterTest : public ::testing::Test
{
protected:
    SaveManagerOnAWriterTest()
    {
        // The path lives outside the fixture, so it must not carry over from a test of the other
        // fixture.
        SavePath::Reset();
        harness.RegisterScene("Scenes/Main", 1, [](Engine::Scene&) {});
        harness.SetWallClock(Start);
    }
    ~SaveManagerOnAWriterTest() override { SavePath::Reset(); }

    // Takes the file service as a parameter, because some tests need a manager on a second service
    // that shares the writer.
    std::unique_ptr<AndroidSaveManager> Make(Util::IFileIO& fileIO)
    {
        return std::make_unique<AndroidSaveManager>(handler, fileIO, std::vector<IPlayerDataFix*>{}, errors,
                                                    std::vector<IPlayerSettingsFix*>{},
                                                    harness.runtime().scenes(), harness.runtime().application());
    }
    // A manager past its first tick, with everything it wrote on the disk.
    std::unique_ptr<AndroidSaveManager> Started()
    {
        // The first tick hands the settings over, the flush waits for the disk, and the second
        // tick takes in the result. Without that last step the schedule would still count a write
        // as under way.
        auto manager = Make(files);
        manager->Tick();
        files.Flush();
        manager->Tick();
        return manager;
    }

    void At(int seconds) { harness.SetWallClock(Start + TimeSpan::FromSeconds(seconds)); }
    // Reads the file itself, so a test has to flush first or it sees the text of an earlier write.
    int MergesOnDisk() const { return Json::Read<PlayerData>(ReadText(folder / "data.json")).value->MergeCount; }
    std::int64_t GemsOnDisk() const
    {
        return Json::Read<PlayerSettings>(ReadText(folder / "settings.json")).value->GemBalance;
    }
    int EngineLogged(const std::string& name) const
    {
        // Hides the fixture's member of the same name: these are the lines of the engine log, not
        // the events.
        const auto errors = harness.Messages(LogType::Error);
        return static_cast<int>(std::count_if(errors.begin(), errors.end(), [&](const std::string& error)
                                              { return error.starts_with("ErrorSaving " + name + ": "); }));
    }

    static Engine::Testing::Harness::Options Options()
    {
        Engine::Testing::Harness::Options options;
        options.wallClockFollowsFrames = false;
        return options;
    }

    const DateTime Start = DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    Engine::Testing::Harness harness{Options()};
    fs::path folder = harness.runtime().application().privateFilesPath();
    RecordingExceptionHandler handler;
    Util::ErrorEvents errors;
    // Declared before the file service that refers to it, and so destroyed after it.
    Util::SaveWriter writer;
    ControlledFileIO files{writer};
};

// Building the manager, its ticks and a forced write all return while the disk is held; what
// they handed over is on the disk once it goes on.
TEST_F(SaveManagerOnAWriterTest, TheFrameNeverWaitsForTheDisk)
{
    // Held before the manager is built, so the load's own writes are part of the check.
    files.Hold();
    // A frame that waited would wait until this lets go.
    std::thread watchdog = files.ReleaseAfter(std::chrono::seconds(10));
    auto manager = Make(files);
    manager->Tick();
    At(20);
    manager->PlayerData().MergeCount = 7;
    manager->RequestSave();
    manager->Tick();
    manager->Settings().GemBalance = 30;
    manager->ForceSave();
    // Still held means that nothing up to here waited, since a waiting call could have returned
    // only after the watchdog had let go. That turns a hang into a failed check.
    EXPECT_TRUE(files.Holding()) << "a frame waited for the disk";
    files.Release();
    // A thread that is still joinable when it is destroyed ends the process, so the join has to
    // come before the end of the test.
    watchdog.join();

    files.Flush();
    // Takes in the results, so a failed write would show up in the crash log checked below.
    manager->Tick();
    EXPECT_EQ(MergesOnDisk(), 7);
    EXPECT_EQ(GemsOnDisk(), 30);
    EXPECT_TRUE(handler.logged.empty());
}

// A write holds the changes made before it was handed over; one made while it is under way is
// remembered and written once the interval has passed, though the write under way ends well.
TEST_F(SaveManagerOnAWriterTest, AChangeMadeWhileAWriteIsUnderWayWaitsForTheNextWrite)
{
    // Two changes are made, one before and one after the text is handed over at 20 seconds. The
    // text is fixed at that moment, so the write carries the 1 although the record already holds
    // the 2 when the disk goes on.
    auto manager = Started();
    At(20);
    files.Hold();
    manager->PlayerData().MergeCount = 1;
    manager->RequestSave();
    manager->Tick();
    At(21);
    manager->PlayerData().MergeCount = 2;
    manager->RequestSave();
    manager->Tick();
    files.Release();
    files.Flush();

    // This tick learns that the write ended well. It must not take the request from 21 seconds as
    // done, since that came after the text.
    At(22);
    manager->Tick();
    files.Flush();
    EXPECT_EQ(MergesOnDisk(), 1);
    At(34);
    // 34 - 20 = 14, one second too early. The interval runs from when the write was handed over,
    // and at 35 it has passed.
    manager->Tick();
    files.Flush();
    EXPECT_EQ(MergesOnDisk(), 1) << "15 seconds have not passed since the last write";
    At(35);
    manager->Tick();
    files.Flush();
    EXPECT_EQ(MergesOnDisk(), 2);
}

// A write that fails on the writer reaches the failure path on the main thread: the crash log and
// the failed-save event each time, the engine log once per run of failures, the side file.
TEST_F(SaveManagerOnAWriterTest, AFailedWriteIsReportedOnTheMainThread)
{
    // Starts from a settled manager, so the failures counted below are those of the three requests
    // alone.
    auto manager = Started();
    std::vector<std::thread::id> raisedOn;
    Engine::ScopedConnection failures = errors.OnSaveException().Add(
        [&](const std::exception&) { raisedOn.push_back(std::this_thread::get_id()); });
    files.FailWrites("data.json");
    for (const int second : {20, 40, 60})
    {
        At(second);
        manager->PlayerData().MergeCount = second;
        manager->RequestSave();
        // Three steps per round: the tick hands the text over, the flush lets it fail on the
        // writer, and the next tick reports it. A report made directly by the writer would carry
        // another thread's id.
        manager->Tick();
        files.Flush();
        manager->Tick();
    }
    EXPECT_EQ(raisedOn, std::vector<std::thread::id>(3, std::this_thread::get_id()));
    EXPECT_EQ(std::count_if(handler.logged.begin(), handler.logged.end(),
                            [](const std::string& logged) { return logged.starts_with("ErrorSaving: "); }),
              3);
    EXPECT_EQ(EngineLogged("data.json"), 1);
    // The side file is itself handed to the writer when the failure is reported, which was after
    // the last flush.
    files.Flush();
    EXPECT_THAT(ReadText(folder / "saveexception"), HasSubstr("system_error"));
    // The failed writes left the file of the first write as it was.
    EXPECT_EQ(MergesOnDisk(), 0);

    // Space again: the held-back record is written without a request; a new run of failures is
    // said again.
    files.HealWrites();
    // No request is made here. The record still pending is the one from 60 seconds, so 60 is what
    // reaches the disk.
    At(80);
    manager->Tick();
    files.Flush();
    manager->Tick();
    EXPECT_EQ(MergesOnDisk(), 60);
    files.FailWrites("data.json");
    At(100);
    manager->RequestSave();
    manager->Tick();
    files.Flush();
    manager->Tick();
    EXPECT_EQ(EngineLogged("data.json"), 2);
    // Three failures from the first run and one from the second.
    EXPECT_EQ(raisedOn.size(), 4u);
}

// A pause hands over what was asked and does not wait; a quit waits until it is on the disk.
TEST_F(SaveManagerOnAWriterTest, APauseHandsOverWhatWasAskedAndAQuitWaitsForIt)
{
    // The settings were written at 0 seconds, so requests at 1 and 2 seconds are held back and can
    // reach the disk only through the pause or the quit.
    auto manager = Started();
    At(1);
    manager->Settings().GemBalance = 100;
    manager->RequestSaveSettings();
    manager->Tick();
    files.Flush();
    EXPECT_EQ(GemsOnDisk(), 0) << "held back by the interval";

    files.Hold();
    harness.Pause();
    // The pause returned with the disk still held, so it handed the text over without waiting.
    EXPECT_TRUE(files.Holding());
    files.Release();
    files.Flush();
    EXPECT_EQ(GemsOnDisk(), 100);
    harness.Resume();

    At(2);
    manager->Settings().GemBalance = 200;
    manager->RequestSaveSettings();
    manager->Tick();
    files.Hold();
    // The quit blocks this thread, so the disk has to be let go from another one.
    std::thread release = files.ReleaseAfter(std::chrono::milliseconds(30));
    harness.Quit();
    // The quit came back only after the release, and the text is read without a flush of the
    // test's own.
    EXPECT_FALSE(files.Holding());
    EXPECT_EQ(GemsOnDisk(), 200) << "the quit returned before the text was on the disk";
    release.join();
}

// A cloud restore's texts land after the writes handed over before it, never under them.
TEST_F(SaveManagerOnAWriterTest, ACloudRestoreLandsAfterTheWritesHandedOverBeforeIt)
{
    // Two forced saves are stuck behind the held disk when the restore begins. If it did not wait
    // for them, either could land later and replace the 999.
    auto manager = Started();
    files.Hold();
    manager->Settings().GemBalance = 1;
    manager->ForceSave();
    manager->Settings().GemBalance = 2;
    manager->ForceSave();
    PlayerSettings restored;
    restored.GemBalance = 999;
    // ReplaceData waits for the two writes, so the release has to come from another thread here as
    // well.
    std::thread release = files.ReleaseAfter(std::chrono::milliseconds(30));
    manager->ReplaceData({{"settings.json", Json::Write(restored)}});
    release.join();
    files.Flush();
    EXPECT_EQ(GemsOnDisk(), 999);
}

// A restore also waits for what another file service of the run handed over for its files, and a
// restore that fails on the way changes no file, whoever wrote it last, and saving goes on.
TEST_F(SaveManagerOnAWriterTest, ARestoreLandsAfterAnotherServicesWriteOrChangesNothing)
{
    // The manager has no write of its own under way, so its first wait returns at once. The write
    // to wait for belongs to another service and is met only in the steps of the replace.
    auto manager = Started();
    PlayerSettings olderSettings;
    olderSettings.GemBalance = 5;
    PlayerSettings restored;
    restored.GemBalance = 999;
    {
        ControlledFileIO other(writer);
        other.Hold();
        // The older text is queued for the same file and cannot move while the disk is held, so
        // the order of the two is put to the test.
        const auto older = other.QueueSaveDataToFile(olderSettings, (folder / "settings.json").string());
        std::thread release = other.ReleaseAfter(std::chrono::milliseconds(30));
        manager->ReplaceData({{"settings.json", Json::Write(restored)}});
        release.join();
    }
    files.Flush();
    EXPECT_EQ(GemsOnDisk(), 999) << "the older write landed over the restore";

    // The first manager no longer saves after its restore, so the second half needs a new one,
    // which loads the restored settings.
    auto next = Started();
    At(30);
    next->Settings().GemBalance = 7;
    next->RequestSaveSettings();
    next->Tick();
    files.Flush();
    const std::string world = ReadText(folder / "data.json");
    PlayerData restoredWorld;
    restoredWorld.MergeCount = 5;
    files.FailWrites("settings.json");
    // The names are taken in sorted order, so the world file is prepared before the settings fail.
    // Its former text has to be there afterwards, not the restored one.
    EXPECT_THROW(next->ReplaceData({{"data.json", Json::Write(restoredWorld)}, {"settings.json", Json::Write(restored)}}),
                 std::runtime_error);
    EXPECT_EQ(ReadText(folder / "data.json"), world);
    EXPECT_EQ(GemsOnDisk(), 7);
    for (const char* leftover : {"data.json.tmp", "settings.json.tmp", "data.json.replaced"})
        EXPECT_FALSE(fs::exists(folder / leftover)) << leftover;
    files.HealWrites();
    next->Settings().GemBalance = 8;
    // Writes are stopped only at the end of a successful restore, so after the exception this save
    // still goes through.
    next->ForceSave();
    files.Flush();
    EXPECT_EQ(GemsOnDisk(), 8) << "saving stopped after the failed restore";
}

// The world chooser's file service and the project's share the writer: the next scene's manager
// reads what the switch handed over, though the disk was slow to take it.
TEST_F(SaveManagerOnAWriterTest, TheNextSceneReadsWhatTheSwitchHandedOver)
{
    std::unique_ptr<AndroidSaveManager> next;
    {
        ControlledFileIO chooser(writer);
        auto manager = Make(chooser);
        manager->Tick();
        chooser.Flush();
        chooser.Hold();
        // The settings with the new world are queued but cannot reach the disk yet. A manager that
        // read the file as it is now would load the old world.
        manager->SwitchWorld(WorldId::World2);
        std::thread release = chooser.ReleaseAfter(std::chrono::milliseconds(30));
        // Built while the disk is still held: the load has to wait for the pending write of the
        // file, though it was handed over by another service.
        next = Make(files);
        release.join();
    }
    EXPECT_EQ(next->Settings().CurrentWorld(), WorldId::World2);
    EXPECT_TRUE(fs::exists(folder / "data1.json"));
}

// A first start writes every record once: a new record goes to the disk with its fixes in one
// write, and the first tick's write of an unchanged global record is not made again; the next
// scene's manager writes nothing it has not changed.
TEST_F(SaveManagerOnAWriterTest, AFirstStartWritesEachRecordOnce)
{
    class Fix final : public IPlayerSettingsFix
    {
    public:
        int Version() const override { return 1; }
        // Adds instead of setting a value, and its version of 1 keeps it from running in the
        // second scene.
        void Apply(IPlayerSettings& data) override { data.RetentionGiftsReceived += 1; }
    };
    // The same counts must come out whether the writes are made at once or by the writer.
    for (const bool onTheWriter : {false, true})
    {
        SCOPED_TRACE(onTheWriter ? "on the writer" : "at once");
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto fileIO = onTheWriter ? std::make_unique<ControlledFileIO>(writer) : std::make_unique<ControlledFileIO>();
        Fix fix;
        // The second round stands for the next scene: its managers load what the first ones wrote
        // and must find nothing to write. The clock stays at the start throughout.
        for (int scene = 0; scene < 2; ++scene)
        {
            AndroidSaveManager player(handler, *fileIO, {}, errors, {&fix}, harness.runtime().scenes(),
                                      harness.runtime().application());
            Record::AndroidSaveManager<CoreSettings> core(handler, *fileIO, {}, errors,
                                                          harness.runtime().application());
            Record::AndroidSaveManager<NotificationState> notifications(handler, *fileIO, {}, errors,
                                                                        harness.runtime().application());
            // The first tick still asks for the settings to be written, but their text equals what
            // the file already holds, so it is not placed again. The second takes in the results.
            for (int tick = 0; tick < 2; ++tick)
            {
                player.Tick();
                core.Tick();
                notifications.Tick();
                fileIO->Flush();
            }
        }
        for (const char* name : {"settings.json", "data.json", "Kestrix.SaveData.CoreSettings0.json",
                                 "Kestrix.SaveData.NotificationState0.json"})
            EXPECT_EQ(fileIO->Placed(name), 1) << name;
        // Four records with two flushes each make 8; a single repeated write would raise the
        // number.
        EXPECT_EQ(fileIO->Flushes(), 8) << "the file and its folder, for each record";
        EXPECT_EQ(Json::Read<PlayerSettings>(ReadText(folder / "settings.json")).value->Version, 1);
        // A backup would mean that the file had been written over at least once.
        EXPECT_FALSE(fs::exists(folder / "settings.json.backup"));
    }
    EXPECT_TRUE(handler.logged.empty());
}

} // namespace
} // namespace Kestrix::SaveData::Tests
