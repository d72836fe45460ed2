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
#include <vector>

namespace Kestrix::SaveData::Tests
{
namespace
{

namespace fs = std::filesystem;
using Engine::LogType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FileIOTest : public ::testing::Test
{
protected:
    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    std::vector<std::string> FileNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string Text(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    static void WriteRaw(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }

    static SampleRecord Record(int version, const std::string& name)
    {
        SampleRecord record;
        record.Version = version;
        record.Name = name;
        record.Counts[version] = version * 10;
        return record;
    }

    std::vector<std::string> Logs(LogType type) const { return harness.Messages(type); }

    Engine::Testing::Harness harness;
    Util::FileIO files;
    fs::path folder = harness.runtime().application().privateFilesPath();
};

TEST_F(FileIOTest, FirstWriteLeavesOnlyTheFile)
{
    const SampleRecord record = Record(1, "first");
    const SampleRecord& answered = files.SaveDataToFile(record, PathOf("data.json"));
    EXPECT_EQ(&answered, &record);
    EXPECT_THAT(FileNames(), ElementsAre("data.json"));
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

    files.WriteAllTextWithBackup(PathOf("data.json"), nullptr);
    EXPECT_THAT(Logs(LogType::Error), ElementsAre("Trying to save a null string - aborting"));
    EXPECT_THAT(FileNames(), ElementsAre("data.json", "data.json.backup"));

    harness.ClearLogs();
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
    const std::string padded = "  {\"Version\":4}\n";
    files.WriteAllTextWithBackup(PathOf("data.json"), &padded);
    EXPECT_EQ(Text(PathOf("data.json")), "{\"Version\":4}");
}

TEST_F(FileIOTest, PartialRecordsReadWithTheirDefaults)
{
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
    EXPECT_TRUE(harness.logs().empty());
}

TEST_F(FileIOTest, CorruptFileFallsBackToItsBackup)
{
    files.SaveDataToFile(Record(1, "first"), PathOf("data.json"));
    files.SaveDataToFile(Record(2, "second"), PathOf("data.json"));
    WriteRaw(PathOf("data.json"), "{\"Version\":");
    harness.ClearLogs();

    const auto record = files.LoadFromJson<SampleRecord>(PathOf("data.json"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Name, "first");
    const auto errors = Logs(LogType::Error);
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
    WriteRaw(PathOf("data.json"), "not json");
    EXPECT_FALSE(files.LoadFromJson<SampleRecord>(PathOf("data.json")).has_value());
    EXPECT_THAT(Logs(LogType::Log), ElementsAre("No backup found"));

    // The backup is as bad: logged like the file, and still nothing rather than a failure.
    WriteRaw(PathOf("data.json.backup"), "{\"Version\":\"x\"}");
    harness.ClearLogs();
    EXPECT_FALSE(files.LoadFromJson<SampleRecord>(PathOf("data.json")).has_value());
    const auto errors = Logs(LogType::Error);
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[3], "Error reading data from " + PathOf("data.json.backup"));
    EXPECT_EQ(errors[4], "data.json.backup exists True size 15");
    EXPECT_THAT(errors[5], HasSubstr("Version: the text \"x\" is not a valid System.Int32"));
}

TEST_F(FileIOTest, EmptyFileYieldsNothingAndTriesTheBackup)
{
    WriteRaw(PathOf("data.json"), "");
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

    WriteRaw(PathOf("data.json"), "garbage");
    EXPECT_FALSE(files.LoadOrCreateFromJson<SampleRecord>(PathOf("data.json")).has_value());
    EXPECT_EQ(Text(PathOf("data.json")), "garbage");
}

TEST_F(FileIOTest, TryWriteFileAndDelete)
{
    EXPECT_TRUE(files.TryWriteFile(PathOf("saveexception"), "System.IO.IOException"));
    EXPECT_EQ(Text(PathOf("saveexception")), "System.IO.IOException");
    EXPECT_FALSE(files.TryWriteFile(PathOf("missing-folder/saveexception"), "x"));
    files.Delete(PathOf("saveexception"));
    files.Delete(PathOf("saveexception"));
    EXPECT_TRUE(FileNames().empty());
}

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

TEST_F(FileIOTest, LoadWithMigrationMovesRecordsFromTheOlderFolder)
{
    const fs::path old = harness.runtime().application().persistentDataPath();
    fs::create_directories(old);
    files.SaveDataToFile(Record(7, "old"), (old / "data1.json").string());

    const auto moved = LoadWithMigration<SampleRecord>(files, folder.string(), old.string(), "data1.json",
                                                       WhenNoRecord::Nothing)
                           .record;
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->Name, "old");
    EXPECT_EQ(files.LoadFromJson<SampleRecord>(PathOf("data1.json"))->Name, "old");
    EXPECT_TRUE(fs::exists(old / "data1.json")); // the older folder is only read

    EXPECT_FALSE(LoadWithMigration<SampleRecord>(files, folder.string(), old.string(), "data2.json",
                                                 WhenNoRecord::Nothing)
                     .record.has_value());
    EXPECT_FALSE(fs::exists(PathOf("data2.json")));
    const auto created = LoadWithMigration<SampleRecord>(files, folder.string(), old.string(), "data2.json",
                                                         WhenNoRecord::Create)
                             .record;
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->Name, "new");
    EXPECT_TRUE(fs::exists(PathOf("data2.json")));
}

TEST_F(FileIOTest, CopyObjectIsDeepAndTouchesNoFile)
{
    SampleRecord original = Record(2, "copy me");
    SampleRecord copy = Util::ObjectExtensions::CopyObject(original);
    copy.Counts[2] = 0;
    EXPECT_EQ(original.Counts.at(2), 20);
    EXPECT_EQ(copy.Name, "copy me");
    EXPECT_TRUE(FileNames().empty());
}

} // namespace
} // namespace Kestrix::SaveData::Tests
