#include "core/save/ReplaceTogether.h"

#include "core/save/FileIO.h"
#include "core/save/SaveTestSupport.test.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Kestrix::SaveData::Tests
{
namespace
{

namespace fs = std::filesystem;

TEST(ReplaceTogether, ARenameThatFailsPutsBackWhatWasReplaced)
{
    Engine::Testing::TempFolder folder;
    Util::FileIO files;
    const fs::path first = folder.path() / "data.json";
    const fs::path second = folder.path() / "settings.json";
    WriteText(first, "old world");
    // A folder in the second file's place cannot be renamed over.
    fs::create_directories(second / "in-the-way");

    EXPECT_THROW(ReplaceTogether(files, {{first.string(), "new world"}, {second.string(), "new settings"}}),
                 fs::filesystem_error);
    EXPECT_EQ(ReadText(first), "old world");
    EXPECT_TRUE(fs::is_directory(second / "in-the-way"));
    for (const char* leftover : {"data.json.tmp", "settings.json.tmp", "data.json.replaced"})
        EXPECT_FALSE(fs::exists(folder.path() / leftover)) << leftover;

    fs::remove_all(second);
    ReplaceTogether(files, {{first.string(), "new world"}, {second.string(), "new settings"}});
    EXPECT_EQ(ReadText(first), "new world");
    EXPECT_EQ(ReadText(second), "new settings");
    EXPECT_FALSE(fs::exists(folder.path() / "data.json.replaced"));
}

} // namespace
} // namespace Kestrix::SaveData::Tests
