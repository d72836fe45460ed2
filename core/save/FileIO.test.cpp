/*
 * Exercises saving, loading, falling back to a backup and setting aside damaged files against real
 * files in the private folder that a test harness provides. The base fixture pairs a file service
 * that writes at once with helpers that read and write the disk directly, so the service is not
 * checked by its own answers. The second fixture puts pipes, folders, links and cut-off texts
 * under the file's name and damaged or good texts under its backup's name, and runs the loads over
 * the combinations. Logs collect in the harness, so a test that compares exact messages clears
 * them after its setup wherever that setup logs or may log.
 */
#include "core/save/FileIO.h"

#include "core/save/LoadWithMigration.h"
#include "core/save/ObjectExtensions.h"
#include "core/save/SampleRecord.test.h"
#include "core/save/SavePath.h"
#include "platform/engine/Application.h"
#include "platform/engine/LogType.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Kestrix::SaveData::Tests
{
namespace
{

namespace fs = std::filesystem;
using Engine::DateTime;
using Engine::LogType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// GoogleTest builds a new fixture for each test, so the harness, the service and the folder path
// are not carried from one test to the next.
class FileIOTest : public ::testing::Test
{
protected:
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    // Directory iteration has no defined order, so the names are sorted to let ElementsAre compare
    // them in sequence. The list covers the whole folder, so a temporary file left behind by a
    // write fails a test that names the expected files.
    std::vector<std::string> FileNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Reads the bytes from the disk without the service. A file that cannot be opened gives an
    // empty string, so an empty result alone does not prove that the file exists.
    static std::string Text(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // Bypasses the service: nothing is trimmed, no backup is made and an existing file is
    // overwritten in place. The temporary stream closes at the end of the statement, so the text
    // can be read back right after the call.
    static void WriteRaw(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    // The version also decides the one entry in Counts, so records differ in more than their name:
    // version 2 holds the entry 2 with the value 20.
    static SampleRecord Record(int version, const std::string& name)
    {
        SampleRecord record;
        record.Version = version;
        record.Name = name;
        record.Counts[version] = version * 10;
        return record;
    }

    std::vector<std::string> Logs(LogType type) const { return harness.Messages(type); }

    // Must stay declared before folder, whose initializer asks the harness for the path; members
    // are initialized in order of declaration.
    Engine::Testing::Harness harness;
    // Built without a save writer, so a write is finished when the call returns and the disk can
    // be checked without a Flush.
    Util::FileIO files;
    fs::path folder = harness.runtime().application().privateFilesPath();
};

TEST_F(FileIOTest, FirstWriteLeavesOnlyTheFile)
{
    const SampleRecord record = Record(1, "first");
    const SampleRecord& answered = files.SaveDataToFile(record, PathOf("data.json"));
    // Compares addresses, not values: the save answers with the caller's own record, not with a
    // copy of it.
    EXPECT_EQ(&answered, &record);
    EXPECT_THAT(FileNames(), ElementsAre("data.json"));
    // Pins the stored format to the byte: the type names, the order of the fields, the 0.0 for a
    // whole number and the map's key written as text. Record(1, ...) gives the entry "1":10. A
    // change here changes what is written into players' files.
    EXPECT_EQ(
        Text(PathOf("data.json")),
        R"({"$type":"Kestrix.SaveData.SampleRecord, Zoravel","Version":1,"Coins":0.0,"Name":"first",)"
        R"("When":"0001-01-01T00:00:00","Counts":{"$type":"System.Collections.Generic.Dictionary`2[[System.Int32, )"
        R"(mscorlib],[System.Int32, mscorlib]], mscorlib","1":10}})");
    EXPECT_TRUE(Logs(LogType::Error).empty());
}

TEST_F(FileIOTest, SecondWriteKeepsThePreviousTextAsTheBackup)
{
    files.SaveDataToFile(Record(1, "first"), PathOf("data.json"));
    // The text is taken before the next write so that the backup can be compared byte for byte,
    // not just by its record.
    const std::string first = Text(PathOf("data.json"));
    files.SaveDataToFile(Record(2, "second"), PathOf("data.json"));
    EXPECT_THAT(FileNames(), ElementsAre("data.json", "data.json.backup"));
    EXPECT_EQ(Text(PathOf("data.json.backup")), first);
    EXPECT_EQ(files.LoadFromJson<SampleRecord>(PathOf("data.json"))->Name, "second");
    // A third write makes the second text the backup.
    const std::string second = Text(PathOf("data.json"));
    files.SaveDataToFile(Record(3, "third"), PathOf("data.json"));
    EXPECT_EQ(Text(PathOf("data.json.backup")), second);
    EXPECT_TRUE(Logs(LogType::Error).empty());
}

TEST_F(FileIOTest, RefusedTextsAfterTheBackupIsGone)
{
    files.SaveDataToFile(Record(1, "first"), PathOf("data.json"));
    files.SaveDataToFile(Record(2, "second"), PathOf("data.json"));
    const std::string kept = Text(PathOf("data.json"));

    // A null text is turned down before anything on the disk is touched, so the file and its
    // backup are both still there.
    files.WriteAllTextWithBackup(PathOf("data.json"), nullptr);
    EXPECT_THAT(Logs(LogType::Error), ElementsAre("Trying to save a null string - aborting"));
    EXPECT_THAT(FileNames(), ElementsAre("data.json", "data.json.backup"));

    harness.ClearLogs();
    // Not empty as passed, but nothing is left after trimming, so it is refused as a text of
    // length 0.
    const std::string blank = " \n\t ";
    files.WriteAllTextWithBackup(PathOf("data.json"), &blank);
    EXPECT_THAT(Logs(LogType::Error),
                ElementsAre("Attempted to write data that is 0 length - aborting save"));
    // The backup was deleted before the text was looked at; the file itself is untouched.
    EXPECT_THAT(FileNames(), ElementsAre("data.json"));
    EXPECT_EQ(Text(PathOf("data.json")), kept);
}

TEST_F(FileIOTest, WrittenTextIsTrimmed)
{
    // The two leading spaces and the final newline go; what lies between them is stored unchanged.
    const std::string padded = "  {\"Version\":4}\n";
    files.WriteAllTextWithBackup(PathOf("data.json"), &padded);
    EXPECT_EQ(Text(PathOf("data.json")), "{\"Version\":4}");
}

TEST_F(FileIOTest, PartialRecordsReadWithTheirDefaults)
{
    // An object without fields is still a valid record: the absent ones keep the defaults of a new
    // SampleRecord, and the unknown key in the second file is skipped without an error.
    WriteRaw(PathOf("empty.json"), "{}");
    WriteRaw(PathOf("partial.json"), R"({"Version":3,"Unknown":true})");
    const auto empty = files.LoadFromJson<SampleRecord>(PathOf("empty.json"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->Name, "new");
    EXPECT_EQ(empty->Version, 0);
    const auto partial = files.LoadFromJson<SampleRecord>(PathOf("partial.json"));
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->Version, 3);
    EXPECT_EQ(partial->Name, "new");
    EXPECT_THAT(Logs(LogType::Log), ElementsAre("Successfully loaded Kestrix.SaveData.SampleRecord from " +
                                                    PathOf("empty.json") + " ",
                                                "Successfully loaded Kestrix.SaveData.SampleRecord from " +
                                                    PathOf("partial.json") + " "));
}

TEST_F(FileIOTest, MissingFileAnswersNothingQuietly)
{
    EXPECT_FALSE(files.LoadFromJson<SampleRecord>(PathOf("data.json")).has_value());
    // Looks at logs of every type: a missing file without a backup is the normal state before a
    // first save and must not be reported.
    EXPECT_TRUE(harness.logs().empty());
}

TEST_F(FileIOTest, CorruptFileFallsBackToItsBackup)
{
    files.SaveDataToFile(Record(1, "first"), PathOf("data.json"));
    files.SaveDataToFile(Record(2, "second"), PathOf("data.json"));
    // Cuts the text off after the colon, which leaves 11 bytes: one brace, nine for the quoted key
    // and one colon. That is the size expected in the log below.
    WriteRaw(PathOf("data.json"), "{\"Version\":");
    harness.ClearLogs();

    const auto record = files.LoadFromJson<SampleRecord>(PathOf("data.json"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Name, "first");
    const auto errors = Logs(LogType::Error);
    // One file that fails to parse logs three errors in order: the path, the file's existence and
    // size, and the exception's text.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Error reading data from " + PathOf("data.json"));
    EXPECT_EQ(errors[1], "data.json exists True size 11");
    EXPECT_THAT(errors[2], HasSubstr("Exception reading data from " + PathOf("data.json") + " : "));
    EXPECT_THAT(Logs(LogType::Log), ElementsAre("Trying backup " + PathOf("data.json.backup"),
                                                "Successfully loaded Kestrix.SaveData.SampleRecord from " +
                                                    PathOf("data.json.backup") + " "));
}

TEST_F(FileIOTest, CorruptFileWithoutAReadableBackupAnswersNothing)
{
    // No save came before this, so there is no backup to try; the load gives an empty result and
    // does not throw.
    WriteRaw(PathOf("data.json"), "not json");
    EXPECT_FALSE(files.LoadFromJson<SampleRecord>(PathOf("data.json")).has_value());
    EXPECT_THAT(Logs(LogType::Log), ElementsAre("No backup found"));

    // The backup is as bad: logged like the file, and still nothing rather than a failure.
    WriteRaw(PathOf("data.json.backup"), "{\"Version\":\"x\"}");
    harness.ClearLogs();
    EXPECT_FALSE(files.LoadFromJson<SampleRecord>(PathOf("data.json")).has_value());
    const auto errors = Logs(LogType::Error);
    // Three errors for the file and then three for its backup, so the backup's begin at index 3.
    // Its text {"Version":"x"} is 15 bytes long, and it is valid JSON that fails only on the type
    // of the value.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[3], "Error reading data from " + PathOf("data.json.backup"));
    EXPECT_EQ(errors[4], "data.json.backup exists True size 15");
    EXPECT_THAT(errors[5], HasSubstr("Version: the text \"x\" is not a valid System.Int32"));
}

TEST_F(FileIOTest, EmptyFileYieldsNothingAndTriesTheBackup)
{
    WriteRaw(PathOf("data.json"), "");
    // Saved under another name and then renamed, so that the backup is a proper record while
    // data.json stays empty; saving to data.json itself would have replaced the empty file.
    files.SaveDataToFile(Record(5, "backup"), PathOf("other.json"));
    fs::rename(PathOf("other.json"), PathOf("data.json.backup"));
    harness.ClearLogs();
    const auto record = files.LoadFromJson<SampleRecord>(PathOf("data.json"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Version, 5);
    // No record but no failure either: no exception line.
    EXPECT_THAT(Logs(LogType::Error), ElementsAre("Error reading data from " + PathOf("data.json"),
                                                  "data.json exists True size 0"));
}

TEST_F(FileIOTest, LoadOrCreateWritesANewRecordOnlyWhenTheFileIsMissing)
{
    const auto created = files.LoadOrCreateFromJson<SampleRecord>(PathOf("data.json"));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->Name, "new");
    EXPECT_THAT(FileNames(), ElementsAre("data.json"));
    EXPECT_THAT(Logs(LogType::Log),
                ElementsAre("Kestrix.SaveData.SampleRecord data file not found, creating a data file"));

    // The creating write had no older file to keep, so there is no backup to answer for this text.
    // The load must then give nothing and leave the text alone: creating a record here would
    // destroy what may still be recovered.
    WriteRaw(PathOf("data.json"), "garbage");
    EXPECT_FALSE(files.LoadOrCreateFromJson<SampleRecord>(PathOf("data.json")).has_value());
    EXPECT_EQ(Text(PathOf("data.json")), "garbage");
}

TEST_F(FileIOTest, TryWriteFileAndDelete)
{
    EXPECT_TRUE(files.TryWriteFile(PathOf("saveexception"), "System.IO.IOException"));
    EXPECT_EQ(Text(PathOf("saveexception")), "System.IO.IOException");
    // The parent folder does not exist, and the failure comes back as false, not as an exception.
    EXPECT_FALSE(files.TryWriteFile(PathOf("missing-folder/saveexception"), "x"));
    files.Delete(PathOf("saveexception"));
    // The second call finds no file and must pass quietly, so callers need not check for the file
    // first.
    files.Delete(PathOf("saveexception"));
    EXPECT_TRUE(FileNames().empty());
}

// SavePath is static and outlives the fixture. The first Reset makes the next Get work out and log
// the path afresh, the second Get must add no log line, and the last Reset keeps this test's
// folder from reaching later tests.
TEST_F(FileIOTest, SavePathIsTheCanonicalPrivateFolderLoggedOnce)
{
    SavePath::Reset();
    harness.ClearLogs();
    const std::string first = SavePath::Get();
    EXPECT_EQ(first, fs::weakly_canonical(folder).string());
    EXPECT_EQ(SavePath::Get(), first);
    EXPECT_THAT(Logs(LogType::Log), ElementsAre("Save location: " + first));
    SavePath::Reset();
}

// Follows a record through the lookup order: the save folder first, then the older folder, then
// nothing or a new record as the caller chose. The load itself writes neither the migrated nor the
// new record; unwritten tells the caller that this is still to be done.
TEST_F(FileIOTest, LoadWithMigrationMovesRecordsFromTheOlderFolder)
{
    const fs::path old = harness.runtime().application().persistentDataPath();
    fs::create_directories(old);
    files.SaveDataToFile(Record(7, "old"), (old / "data1.json").string());

    // A record found there is the caller's to write into the save folder (once, with its fixes).
    const auto moved = LoadWithMigration<SampleRecord>(files, folder.string(), old.string(), "data1.json",
                                                       WhenNoRecord::Nothing);
    ASSERT_TRUE(moved.record.has_value());
    EXPECT_EQ(moved.record->Name, "old");
    EXPECT_TRUE(moved.unwritten);
    EXPECT_TRUE(fs::exists(old / "data1.json")); // the older folder is only read

    EXPECT_FALSE(LoadWithMigration<SampleRecord>(files, folder.string(), old.string(), "data2.json",
                                                 WhenNoRecord::Nothing)
                     .record.has_value());
    const auto created = LoadWithMigration<SampleRecord>(files, folder.string(), old.string(), "data2.json",
                                                         WhenNoRecord::Create);
    ASSERT_TRUE(created.record.has_value());
    EXPECT_EQ(created.record->Name, "new");
    EXPECT_TRUE(created.unwritten);
    // Even with Create the new record exists only in memory until the caller saves it.
    EXPECT_FALSE(fs::exists(PathOf("data2.json")));

    // Once the record is in the save folder it is read from there.
    files.SaveDataToFile(*moved.record, PathOf("data1.json"));
    // The older folder still holds data1.json, so unwritten being false shows that the copy in the
    // save folder takes precedence.
    const auto again = LoadWithMigration<SampleRecord>(files, folder.string(), old.string(), "data1.json",
                                                       WhenNoRecord::Nothing);
    EXPECT_FALSE(again.unwritten);
}

TEST_F(FileIOTest, CopyObjectIsDeepAndTouchesNoFile)
{
    SampleRecord original = Record(2, "copy me");
    SampleRecord copy = Util::ObjectExtensions::CopyObject(original);
    // Changes a map entry in the copy only. If the two shared the map, the original's 2 * 10 = 20
    // would turn to 0 as well.
    copy.Counts[2] = 0;
    EXPECT_EQ(original.Counts.at(2), 20);
    EXPECT_EQ(copy.Name, "copy me");
    EXPECT_TRUE(FileNames().empty());
}

// What is under a save file's name when the game starts.
enum class Entry
{
    Missing,
    // Opening a pipe for reading normally waits for a writer, so a careless read would hang the
    // test here and not just fail it.
    Fifo,
    Folder,
    DeviceLink, // a link to a device
    Empty,
    Torn, // the first half of a record's text
};

// What is under its ".backup".
enum class Backup
{
    Good,
    Torn,
    Missing,
};

// The names go into the trace of a failing combination. The switch has no default, so a compiler
// that warns about unhandled enumerators can point out a new one missing here.
const char* NameOf(Entry entry)
{
    switch (entry)
    {
    case Entry::Missing:
        return "missing";
    case Entry::Fifo:
        return "a pipe";
    case Entry::Folder:
        return "a folder";
    case Entry::DeviceLink:
        return "a link to a device";
    case Entry::Empty:
        return "empty";
    case Entry::Torn:
        return "torn";
    }
    return "?";
}

const char* NameOf(Backup backup)
{
    switch (backup)
    {
    case Backup::Good:
        return "a good backup";
    case Backup::Torn:
        return "a torn backup";
    case Backup::Missing:
        return "no backup";
    }
    return "?";
}

// Adds the means to build a damaged folder and to check afterwards that the damage is still as it
// was made. Make and StillWhatItWas must agree on what each Entry looks like on the disk, so a
// change to one needs the same change in the other.
class DamagedFolderTest : public FileIOTest
{
protected:
    // Half of an object's text lacks its closing brace, so it can never parse. The same record is
    // written each time, so separate calls give equal texts and a kept copy can be compared with a
    // later result.
    std::string Torn() const
    {
        const std::string whole = Json::Write(Record(9999, "torn"));
        return whole.substr(0, whole.size() / 2);
    }

    void Make(Entry entry, const std::string& path) const
    {
        switch (entry)
        {
        case Entry::Missing:
            break;
        case Entry::Fifo:
            // ASSERT_EQ leaves only Make, not the calling test, which goes on with no pipe under
            // the name.
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Entry::Folder:
            // The inner folder makes this one non-empty, so a plain removal of an empty directory
            // cannot clear it away, and its survival shows that the contents were kept too.
            fs::create_directories(fs::path(path) / "inside");
            break;
        case Entry::DeviceLink:
            // This device yields zero bytes without end, so a read that followed the link and
            // waited for the end of the file would never finish.
            fs::create_symlink("/dev/zero", path);
            break;
        case Entry::Empty:
            WriteRaw(path, "");
            break;
        case Entry::Torn:
            WriteRaw(path, Torn());
            break;
        }
    }

    // Backup::Missing matches neither branch, so nothing is created; the caller must start from an
    // empty folder.
    void Make(Backup backup, const std::string& path) const
    {
        if (backup == Backup::Good)
            WriteRaw(path, Json::Write(Record(7, "backup")));
        else if (backup == Backup::Torn)
            WriteRaw(path, Torn());
    }

    // The names the folder holds that begin with the prefix.
    std::vector<std::string> NamesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const std::string& name : FileNames())
            if (name.starts_with(prefix))
                names.push_back(name);
        return names;
    }

    static bool StillWhatItWas(Entry entry, const fs::path& path)
    {
        // Asks about the name itself without following a link; otherwise the link to the device
        // would be reported as the device.
        const fs::file_status status = fs::symlink_status(path);
        switch (entry)
        {
        case Entry::Missing:
            return !fs::exists(status);
        case Entry::Fifo:
            return fs::is_fifo(status);
        case Entry::Folder:
            return fs::is_directory(status) && fs::exists(path / "inside");
        case Entry::DeviceLink:
            return fs::is_symlink(status) && fs::read_symlink(path) == "/dev/zero";
        case Entry::Empty:
            return fs::is_regular_file(status) && fs::file_size(path) == 0;
        case Entry::Torn:
            // Checks only the kind of file; callers that care about the torn text compare it
            // themselves.
            return fs::is_regular_file(status);
        }
        return false;
    }
};

// The loops below run over these lists, 6 entries times 3 backups, or 18 combinations. An
// enumerator added above is not tested until it is listed here too.
constexpr Entry Entries[] = {Entry::Missing,    Entry::Fifo,  Entry::Folder,
                             Entry::DeviceLink, Entry::Empty, Entry::Torn};
constexpr Backup Backups[] = {Backup::Good, Backup::Torn, Backup::Missing};

// Only regular files are read, nothing blocks, and a good backup answers for whatever is wrong
// with the file, a missing file included.
TEST_F(DamagedFolderTest, AGoodBackupAnswersForAMissingOrUnusableFile)
{
    for (const Entry entry : Entries)
        for (const Backup backup : Backups)
        {
            SCOPED_TRACE(std::string(NameOf(entry)) + " with " + NameOf(backup));
            // The pipes, folders and links of the round before would still occupy the names, so
            // each combination starts from a new, empty folder.
            fs::remove_all(folder);
            fs::create_directories(folder);
            Make(entry, PathOf("data.json"));
            Make(backup, PathOf("data.json.backup"));

            const Util::LoadedRecord<SampleRecord> read = files.ReadRecord<SampleRecord>(PathOf("data.json"));
            if (backup == Backup::Good)
            {
                ASSERT_TRUE(read.record.has_value());
                EXPECT_EQ(read.record->Name, "backup");
                EXPECT_EQ(read.report.source, Util::ReadReport::Source::Backup);
            }
            else
            {
                // None of the entries is a readable record, so without a good backup there is
                // nothing to answer with.
                EXPECT_FALSE(read.record.has_value());
            }
            // The report names the file before its backup and leaves out whatever is missing. A
            // pipe with a torn backup gives both paths, a missing file with a torn backup only the
            // backup's, and a missing file without a backup an empty list.
            std::vector<std::string> unreadable;
            if (entry != Entry::Missing)
                unreadable.push_back(PathOf("data.json"));
            if (backup == Backup::Torn)
                unreadable.push_back(PathOf("data.json.backup"));
            EXPECT_EQ(read.report.unreadable, unreadable);
            // Reading changed nothing.
            EXPECT_TRUE(StillWhatItWas(entry, folder / "data.json"));
        }
}

// The save managers' load: nothing that could not be read is ever replaced or deleted. It is
// kept aside under a name of its own, and the game goes on with the backup's record, or a new one.
TEST_F(DamagedFolderTest, NothingUnreadableIsDeletedByTheLoadOrTheWritesAfterIt)
{
    // Fixes the time that goes into the set-aside names: 08:30:05 on 1 July 2024 becomes
    // 20240701T083005, so the test can name the copies exactly.
    harness.SetWallClock(DateTime(2024, 7, 1, 8, 30, 5, Engine::DateTimeKind::Utc));
    const fs::path older = harness.runtime().application().persistentDataPath();
    for (const Entry entry : Entries)
        for (const Backup backup : Backups)
        {
            SCOPED_TRACE(std::string(NameOf(entry)) + " with " + NameOf(backup));
            fs::remove_all(folder);
            fs::create_directories(folder);
            Make(entry, PathOf("data.json"));
            Make(backup, PathOf("data.json.backup"));
            const std::string tornText = Torn();

            const Migrated<SampleRecord> loaded = LoadWithMigration<SampleRecord>(
                files, folder.string(), older.string(), "data.json", WhenNoRecord::Create);
            ASSERT_TRUE(loaded.record.has_value());
            // Once the unusable entry has been moved aside its name is free, so saving there can
            // no longer destroy it.
            EXPECT_TRUE(loaded.writable);
            EXPECT_EQ(loaded.unwritten, backup != Backup::Good) << "a new record is the caller's to write";
            EXPECT_EQ(loaded.record->Name, backup == Backup::Good ? "backup" : "new");

            // The unusable file and a torn backup are kept aside, as they were.
            const std::string stamp = ".corrupt-20240701T083005";
            if (entry != Entry::Missing)
            {
                EXPECT_TRUE(StillWhatItWas(entry, folder / ("data.json" + stamp)));
                if (entry == Entry::Torn)
                {
                    EXPECT_EQ(Text(PathOf("data.json" + stamp)), tornText);
                }
            }
            if (backup == Backup::Torn)
            {
                EXPECT_EQ(Text(PathOf("data.json.backup" + stamp)), tornText);
            }
            // Between 0 and 2 copies are expected: one for an entry that was there at all and one
            // for a torn backup. A good backup stays in place and is not counted.
            const std::size_t kept = (entry != Entry::Missing ? 1u : 0u) + (backup == Backup::Torn ? 1u : 0u);
            // The prefix ends in a dot, which leaves out data.json itself, and the live backup is
            // subtracted. A pipe with a good backup has two names, data.json.backup and the
            // set-aside pipe, so 2 - 1 = 1.
            EXPECT_EQ(NamesStartingWith("data.json.").size() -
                          (fs::exists(PathOf("data.json.backup")) ? 1 : 0),
                      kept);
            EXPECT_EQ(loaded.setAside.size(), kept);

            // Two more writes rotate the backup and never touch what was kept.
            files.SaveDataToFile(Record(8, "after"), PathOf("data.json"));
            files.SaveDataToFile(Record(9, "later"), PathOf("data.json"));
            EXPECT_EQ(files.LoadFromJson<SampleRecord>(PathOf("data.json"))->Name, "later");
            // Reads the backup as a file in its own right, which shows that the rotated text is a
            // whole record.
            EXPECT_EQ(files.LoadFromJson<SampleRecord>(PathOf("data.json.backup"))->Name, "after");
            if (entry != Entry::Missing)
            {
                EXPECT_TRUE(StillWhatItWas(entry, folder / ("data.json" + stamp)));
            }
            if (backup == Backup::Torn)
            {
                EXPECT_EQ(Text(PathOf("data.json.backup" + stamp)), tornText);
            }
        }
}

// Without the file the backup is the last good text: a write brings the file back and keeps the
// backup, and only the write after that makes the new file the backup.
TEST_F(DamagedFolderTest, ABackupWithoutItsFileStaysUntilTheFileIsBack)
{
    WriteRaw(PathOf("data.json.backup"), Json::Write(Record(7, "backup")));
    files.SaveDataToFile(Record(8, "first"), PathOf("data.json"));
    EXPECT_EQ(files.LoadFromJson<SampleRecord>(PathOf("data.json.backup"))->Name, "backup");
    // Now data.json exists again, holding "first", so this write has a file to turn into the
    // backup and the record "backup" finally gives way.
    files.SaveDataToFile(Record(9, "second"), PathOf("data.json"));
    EXPECT_EQ(files.LoadFromJson<SampleRecord>(PathOf("data.json.backup"))->Name, "first");
}

TEST_F(DamagedFolderTest, OnlyTheNewestFewCopiesOfANameAreKeptAside)
{
    // Integer division pairs the rounds: i / 2 * 2 gives the seconds 0, 0, 2, 2, 4, 4 for i from 0
    // to 5. The second copy of a pair would collide with the first and gets the suffix -2.
    for (int i = 0; i < 6; ++i)
    {
        // Two of them in the same second.
        harness.SetWallClock(DateTime(2024, 7, 1, 8, 0, i / 2 * 2, Engine::DateTimeKind::Utc));
        WriteRaw(PathOf("settings.json"), "torn " + std::to_string(i));
        files.SetAside(PathOf("settings.json"));
    }
    const auto kept = NamesStartingWith("settings.json.corrupt-");
    ASSERT_EQ(kept.size(), Util::FileIO::KeptCorruptCopies);
    // The three newest of six remain: both from second 4 and the later one from second 2. The
    // pruning must therefore rank a name with -2 as newer than the same name without it, or "torn
    // 2" would survive in place of "torn 3".
    EXPECT_EQ(Text(PathOf("settings.json.corrupt-20240701T080004-2")), "torn 5");
    EXPECT_EQ(Text(PathOf("settings.json.corrupt-20240701T080004")), "torn 4");
    EXPECT_EQ(Text(PathOf("settings.json.corrupt-20240701T080002-2")), "torn 3");
    EXPECT_EQ(Logs(LogType::Error).size(), 6u);
}

// A link planted under a temporary file's name, or under the side file's, never redirects a
// write: the link goes, the file is created afresh, and the link's target is never written.
TEST_F(DamagedFolderTest, ALinkUnderAWrittenNameNeverRedirectsTheWrite)
{
    // Lies beside the folder, not in it, so clearing or listing the folder does not touch it and
    // the test has to remove it itself at the end.
    const fs::path victim = folder.parent_path() / "victim.txt";
    WriteRaw(victim.string(), "precious");
    files.SaveDataToFile(Record(1, "first"), PathOf("data.json"));
    fs::create_symlink(victim, PathOf("data.json.tmp"));
    files.SaveDataToFile(Record(2, "second"), PathOf("data.json"));
    EXPECT_EQ(Text(victim.string()), "precious");
    EXPECT_EQ(files.LoadFromJson<SampleRecord>(PathOf("data.json"))->Name, "second");
    // The link's own status is used because a plain existence check follows links and would miss
    // one whose target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(PathOf("data.json.tmp"))));

    // A stale temporary file of a killed write goes the same way.
    WriteRaw(PathOf("data.json.tmp"), "half a text");
    files.SaveDataToFile(Record(3, "third"), PathOf("data.json"));
    EXPECT_EQ(files.LoadFromJson<SampleRecord>(PathOf("data.json"))->Name, "third");

    fs::create_symlink(victim, PathOf("saveexception"));
    // Unlike the write with a backup, this one does not get past the link: it answers false, and
    // the target keeps its text.
    EXPECT_FALSE(files.TryWriteFile(PathOf("saveexception"), "System.IO.IOException"));
    ::mkfifo(PathOf("pipe").c_str(), 0644);
    // Opening a pipe for writing normally blocks until something reads from it, so a prompt false
    // is part of what is tested.
    EXPECT_FALSE(files.TryWriteFile(PathOf("pipe"), "x")); // and no wait for a reader
    EXPECT_EQ(Text(victim.string()), "precious");
    fs::remove(victim);
}

} // namespace
} // namespace Kestrix::SaveData::Tests
