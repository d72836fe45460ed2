/*
 * Checks the mail text against real files in a temporary folder, and the escaping and the link
 * without any files. The body tests compare the complete text, so a change to its wording or line
 * breaks must be made here as well.
 */
#include "core/util/errors/SupportMail.h"

#include "platform/runtime/Guid.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Kestrix::Util::Tests
{
namespace
{

namespace fs = std::filesystem;

class SupportMailTest : public ::testing::Test
{
protected:
    void Write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before Body reads its size.
        std::ofstream(folder.path() / name, std::ios::binary) << text;
    }

    Engine::Testing::TempFolder folder;
};

// Ends with the version, so the tests that use it must pass "1.4.2" to Body.
const std::string intro =
    "Please describe what you were doing when you got the error message:\n\n\n\n\n\n\n\n"
    "=== App Debug Info [Do Not Delete] ===\nVersion: 1.4.2";

TEST_F(SupportMailTest, BodyListsTheSaveFilesAndTheLastWriteFailure)
{
    Write("settings.json", std::string(120, 's'));
    Write("settings.json.tmp", "");
    Write("data.json", std::string(3456, 'd'));
    Write("saveexception", "IOException");
    // The empty ".tmp" file shows as 0 and a missing one as -1. The 11 is the length of
    // "IOException".
    EXPECT_EQ(SupportMail::Body(folder.path(), "1.4.2"),
              intro + "\nData: '120, 0', '3456, -1', '-1, -1'\nExp: 11, -1 IOException\nIO: True\n");
    // The write test leaves nothing behind.
    EXPECT_FALSE(fs::exists(folder.path() / "test.file"));
}

TEST_F(SupportMailTest, BodyOfAnEmptyFolder)
{
    EXPECT_EQ(SupportMail::Body(folder.path(), "1.4.2"),
              intro + "\nData: '-1, -1', '-1, -1', '-1, -1'\nExp: -1, -1 none\nIO: True\n");
}

TEST_F(SupportMailTest, UnreadableFilesAndFailedWritesNeverFailTheMail)
{
    // A folder in the file's place exists but cannot be read as text, and it has no size as it is
    // not a regular file.
    fs::create_directory(folder.path() / "saveexception");
    EXPECT_EQ(SupportMail::FileContent(folder.path(), "saveexception"), "except");
    EXPECT_EQ(SupportMail::FileSizes(folder.path(), "saveexception"), "-1, -1");
    EXPECT_FALSE(SupportMail::WriteTest(folder.path() / "missing"));
    EXPECT_NE(SupportMail::Body(folder.path() / "missing", "1").find("\nIO: False\n"), std::string::npos);
}

TEST(SupportMail, SubjectCarriesTheIncidentId)
{
    const auto id = Engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(SupportMail::Subject(id), "Tarnwick Error Ref # 0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST(SupportMail, EscapesReservedControlAndNonAsciiBytes)
{
    struct Case
    {
        const char* text;
        const char* escaped;
    };
    // Letters outside ASCII are escaped byte by byte: "Ä" is two bytes in UTF-8 and "€" three,
    // which makes five escapes.
    const Case cases[] = {
        {"Tarnwick Error Ref # 0f8f-a1", "Tarnwick%20Error%20Ref%20%23%200f8f-a1"},
        {"a+b c", "a%2bb%20c"}, // a plus is escaped before spaces become %20
        {"line\nnext\r\t", "line%0anext%0d%09"},
        {"@&;:<>=?\"'/\\!#%$,{}|^[]`",
         "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"Az09-_.*()~", "Az09-_.*()~"},
        {"Ä€", "%c3%84%e2%82%ac"},
        {"\x7f", "%7f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SupportMail::Escape(c.text), c.escaped) << c.text;
}

TEST(SupportMail, LinkEscapesSubjectAndBodyApart)
{
    // The "?" and "&" that Link adds stay as they are, while the colon inside the body becomes
    // "%3a" and each line break "%0a".
    EXPECT_EQ(SupportMail::Link("help@example.org", "Ref # 1", "Hi there\nIO: True\n"),
              "mailto:help@example.org?subject=Ref%20%23%201&body=Hi%20there%0aIO%3a%20True%0a");
}

} // namespace
} // namespace Kestrix::Util::Tests
