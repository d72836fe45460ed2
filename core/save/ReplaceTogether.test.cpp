/*
 * Runs the replace and its recovery on real files in a temporary folder. One test makes a move
 * fail in the middle, one sets up by hand the files and journal that a kill can leave, and one
 * kills a child process that replaces files without end. Each then reads the files back: their
 * texts must belong together and the journal must be gone.
 */
#include "core/save/ReplaceTogether.h"

#include "core/save/FileIO.h"
#include "core/save/SaveTestSupport.test.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Kestrix::SaveData::Tests
{
namespace
{

namespace fs = std::filesystem;

TEST(ReplaceTogether, AMoveThatFailsPutsBackWhatWasReplaced)
{
    Engine::Testing::TempFolder folder;
    Util::FileIO files;
    const std::string journal = (folder.path() / "replacing.journal").string();
    const fs::path first = folder.path() / "data.json";
    const fs::path second = folder.path() / "settings.json";
    WriteText(first, "old world");
    WriteText(second, "old settings");
    // The second old file cannot be moved aside: a folder is in the way.
    fs::create_directories(folder.path() / "settings.json.replaced" / "in-the-way");

    // The first file has been replaced in full when the second fails, so its old text has to come
    // back from the copy. The error of the failed move is what reaches the caller.
    EXPECT_THROW(ReplaceTogether(files, journal, {{first.string(), "new world"}, {second.string(), "new settings"}}),
                 std::system_error);
    EXPECT_EQ(ReadText(first), "old world");
    EXPECT_EQ(ReadText(second), "old settings");
    // settings.json.replaced is not in this list: it is the folder that the test put there itself.
    for (const char* leftover : {"data.json.tmp", "settings.json.tmp", "data.json.replaced", "replacing.journal"})
        EXPECT_FALSE(fs::exists(folder.path() / leftover)) << leftover;

    fs::remove_all(folder.path() / "settings.json.replaced");
    // The same call goes through once the folder is gone, so the failed try left nothing that
    // blocks it.
    ReplaceTogether(files, journal, {{first.string(), "new world"}, {second.string(), "new settings"}});
    EXPECT_EQ(ReadText(first), "new world");
    EXPECT_EQ(ReadText(second), "new settings");
    EXPECT_FALSE(fs::exists(folder.path() / "data.json.replaced"));
    EXPECT_FALSE(fs::exists(folder.path() / "settings.json.replaced"));
    EXPECT_FALSE(fs::exists(journal));
}

// The states a kill can leave, and what the next start makes of them.
TEST(ReplaceTogether, AnInterruptedReplaceIsFinishedOrUndoneAsItsJournalSays)
{
    struct Case
    {
        const char* name;
        const char* journal; // nothing: no journal
        // Files before the start: name and text; what they must hold after.
        std::vector<std::pair<const char*, const char*>> before;
        // A null text means that the file must not exist.
        std::vector<std::pair<const char*, const char*>> after;
    };
    // The braces {} stand for the folder of the case. In the first case a.json was moved aside but
    // its new text not yet placed, so going forward takes both temporaries. In the third, b.json
    // has no copy and so keeps its text, and only its temporary goes. A 0 in the journal means
    // that a.json did not exist before, so undoing removes it.
    const std::vector<Case> cases = {
        {"all written, the first moved aside",
         "forward\n1 {}/a.json\n1 {}/b.json\n",
         {{"a.json.replaced", "old a"}, {"a.json.tmp", "new a"}, {"b.json", "old b"}, {"b.json.tmp", "new b"}},
         {{"a.json", "new a"}, {"b.json", "new b"}}},
        {"all placed, one copy left",
         "forward\n1 {}/a.json\n1 {}/b.json\n",
         {{"a.json", "new a"}, {"b.json", "new b"}, {"b.json.replaced", "old b"}},
         {{"a.json", "new a"}, {"b.json", "new b"}}},
        {"being undone, the first placed",
         "back\n1 {}/a.json\n1 {}/b.json\n",
         {{"a.json", "new a"}, {"a.json.replaced", "old a"}, {"b.json", "old b"}, {"b.json.tmp", "new b"}},
         {{"a.json", "old a"}, {"b.json", "old b"}}},
        {"being undone, a file that was not there before",
         "back\n0 {}/a.json\n1 {}/b.json\n",
         {{"a.json", "new a"}, {"b.json", "old b"}},
         {{"a.json", nullptr}, {"b.json", "old b"}}},
        {"no journal: untouched",
         nullptr,
         {{"a.json", "old a"}, {"a.json.tmp", "half"}},
         {{"a.json", "old a"}}},
        {"a damaged journal: set aside, files untouched",
         "sideways\n",
         {{"a.json", "old a"}, {"a.json.tmp", "new a"}},
         {{"a.json", "old a"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine::Testing::TempFolder folder;
        Util::FileIO files;
        const std::string journal = (folder.path() / "replacing.journal").string();
        if (c.journal != nullptr)
        {
            std::string text = c.journal;
            // Searches from the start each time until no {} is left, so the folder's own path must
            // not hold one.
            for (auto at = text.find("{}"); at != std::string::npos; at = text.find("{}"))
                text.replace(at, 2, folder.path().string());
            WriteText(journal, text);
        }
        for (const auto& [name, text] : c.before)
            WriteText(folder.path() / name, text);

        FinishInterruptedReplace(files, journal);
        // A second recovery must change nothing; by now the first has removed the journal or set
        // it aside, if there was one.
        FinishInterruptedReplace(files, journal);

        for (const auto& [name, text] : c.after)
        {
            if (text == nullptr)
                EXPECT_FALSE(fs::exists(folder.path() / name)) << name;
            else
                EXPECT_EQ(ReadText(folder.path() / name), text) << name;
        }
        EXPECT_FALSE(fs::exists(journal));
        if (c.journal != nullptr)
        {
            for (const char* leftover : {"a.json.replaced", "b.json.replaced"})
                EXPECT_FALSE(fs::exists(folder.path() / leftover)) << leftover;
        }
    }
}

// A replace of three files killed at random moments, hundreds of times: after the next start's
// recovery the three always hold one version, the last finished or the one under way.
TEST(ReplaceTogether, AKilledReplaceLeavesAllOldOrAllNew)
{
    ScratchFolder folder;
    const std::string journal = (folder.path() / "replacing.journal").string();
    const std::vector<fs::path> paths = {folder.path() / "data.json", folder.path() / "data2.json",
                                         folder.path() / "settings.json"};
    // Each text holds its file's name and the version, such as "data.json 7", so a mix of versions
    // cannot go unseen.
    auto texts = [&](int version)
    {
        std::vector<std::pair<std::string, std::string>> list;
        for (const fs::path& path : paths)
            list.emplace_back(path.string(), path.filename().string() + " " + std::to_string(version));
        return list;
    };
    Util::FileIO files;
    // Version 0 is in place before the first kill, so there is a whole version to read even if a
    // child gets nothing done.
    ReplaceTogether(files, journal, texts(0));

    std::mt19937 random(20241228);
    int lastSeen = 0;
    for (int round = 0; round < 200; ++round)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The loop has no end of its own; the kill is meant to stop it, which the check of the
            // child's status confirms.
            Util::FileIO writer;
            for (int version = lastSeen + 1;; ++version)
                ReplaceTogether(writer, journal, texts(version));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it no longer touches the files when recovery
        // starts.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        FinishInterruptedReplace(files, journal);
        const std::string first = ReadText(paths[0]);
        const int version = std::stoi(first.substr(first.find(' ') + 1));
        ASSERT_EQ(texts(version), (std::vector<std::pair<std::string, std::string>>{
                                      {paths[0].string(), ReadText(paths[0])},
                                      {paths[1].string(), ReadText(paths[1])},
                                      {paths[2].string(), ReadText(paths[2])}}))
            << "round " << round;
        // Equal is allowed, as the kill may come before a new version was journaled; the version
        // may also have moved on by several.
        ASSERT_GE(version, lastSeen) << "round " << round;
        ASSERT_FALSE(fs::exists(journal)) << "round " << round;
        lastSeen = version;
    }
    // If no child had got any further than version 0, the rounds would have proved nothing.
    EXPECT_GT(lastSeen, 0);
}

} // namespace
} // namespace Kestrix::SaveData::Tests
