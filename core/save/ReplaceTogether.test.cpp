#include "core/save/ReplaceTogether.h"

#include "core/save/FileIO.h"
#include "core/save/SaveTestSupport.test.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace Kestrix::SaveData::Tests
{
namespace
{

namespace fs = std::filesystem;

TEST(ReplaceTogether, AMoveThatFailsPutsBackWhatWasReplaced)
{
    Engine::Testing::TempFolder folder;
    Util::FileIO files;
    const fs::path first = folder.path() / "data.json";
    const fs::path second = folder.path() / "settings.json";
    WriteText(first, "old world");
    WriteText(second, "old settings");
    // The second old file cannot be moved aside: a folder is in the way.
    fs::create_directories(folder.path() / "settings.json.replaced" / "in-the-way");

    EXPECT_THROW(ReplaceTogether(files, {{first.string(), "new world"}, {second.string(), "new settings"}}),
                 std::system_error);
    EXPECT_EQ(ReadText(first), "old world");
    EXPECT_EQ(ReadText(second), "old settings");
    for (const char* leftover : {"data.json.tmp", "settings.json.tmp", "data.json.replaced"})
        EXPECT_FALSE(fs::exists(folder.path() / leftover)) << leftover;

    fs::remove_all(folder.path() / "settings.json.replaced");
    ReplaceTogether(files, {{first.string(), "new world"}, {second.string(), "new settings"}});
    EXPECT_EQ(ReadText(first), "new world");
    EXPECT_EQ(ReadText(second), "new settings");
    EXPECT_FALSE(fs::exists(folder.path() / "data.json.replaced"));
    EXPECT_FALSE(fs::exists(folder.path() / "settings.json.replaced"));
}

} // namespace
} // namespace Kestrix::SaveData::Tests
