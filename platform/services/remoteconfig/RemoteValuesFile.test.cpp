/*
 * Writes JSON texts to a file in a temporary folder, reads them back and compares the kept texts,
 * the warnings or the reason for a refusal. The two limits are tried on both sides, and the
 * members around an unusable value must come through unchanged.
 */
#include "platform/services/remoteconfig/RemoteValuesFile.h"

#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Services
{
namespace
{

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

class RemoteValuesFileTest : public ::testing::Test
{
protected:
    RemoteValuesFile Read(const std::string& json)
    {
        std::ofstream(path, std::ios::binary) << json;
        return RemoteValuesFile::Read(path);
    }

    // Nested(2) gives [[1]].
    static std::string Nested(int levels, const std::string& inner = "1")
    {
        return std::string(static_cast<std::size_t>(levels), '[') + inner +
               std::string(static_cast<std::size_t>(levels), ']');
    }

    // Must stay declared before path, whose initializer uses it: members are initialized in the
    // order of declaration.
    Engine::Testing::TempFolder folder;
    std::filesystem::path path = folder.path() / "values.json";
};

TEST_F(RemoteValuesFileTest, KeepsEveryValueAsTheTextTheServiceHolds)
{
    // Blanks between the parts of a nested value disappear, while a null inside it stays; only a
    // null directly under a key removes that key. Of the two members named Twice the last one
    // counts.
    const RemoteValuesFile file = Read(R"({"Text": "a \"b\"", "Count": -12, "Big": 18446744073709551615,
        "Ratio": 0.150, "On": true, "Off": false, "Gone": null,
        "List": [1, "x", {"k": null, "e": "q\"", "z": []}], "Empty": {}, "Twice": 1, "Twice": 2})");
    // The map is sorted by key, so the expected pairs are in alphabetical order and not in that of
    // the file.
    EXPECT_THAT(file.values,
                ElementsAre(Pair("Big", "18446744073709551615"), Pair("Count", "-12"), Pair("Empty", "{}"),
                            Pair("List", R"([1,"x",{"k":null,"e":"q\"","z":[]}])"), Pair("Off", "false"),
                            Pair("On", "true"), Pair("Ratio", "0.150"), Pair("Text", "a \"b\""),
                            Pair("Twice", "2")));
    EXPECT_THAT(file.warnings, IsEmpty());
}

TEST_F(RemoteValuesFileTest, LeavesOutAValueTooDeepOrTooLongWithOneWarningAndKeepsTheRest)
{
    const std::size_t limit = RemoteValuesFile::MaxValueBytes;
    struct Case
    {
        const char* name;
        std::string value;
        bool kept;
    };
    // The file's object takes one level, so MaxDepth - 1 lists just fit. A plain string is
    // measured without its quotes, so 65,536 letters are kept; inside a list the brackets and
    // quotes count too, which makes the same letters 65,540 bytes.
    const Case cases[] = {
        {"the deepest value kept", Nested(RemoteValuesFile::MaxDepth - 1), true},
        {"one level deeper", Nested(RemoteValuesFile::MaxDepth), false},
        {"100,000 nested lists", Nested(100'000), false},
        {"a text of the limit", '"' + std::string(limit, 'x') + '"', true},
        {"a text past the limit", '"' + std::string(limit + 1, 'x') + '"', false},
        {"a list whose text is past the limit", "[\"" + std::string(limit, 'x') + "\"]", false},
        {"a 64 MB text", '"' + std::string(64u << 20, 'x') + '"', false},
    };
    for (const Case& c : cases)
    {
        // The member after the bad one shows that the reader found the end of the dropped value
        // and went on with the next key.
        const RemoteValuesFile file = Read(R"({"Before": 1, "Bad": )" + c.value + R"(, "After": 2})");
        EXPECT_EQ(file.values.contains("Bad"), c.kept) << c.name;
        EXPECT_EQ(file.values.at("Before"), "1") << c.name;
        EXPECT_EQ(file.values.at("After"), "2") << c.name;
        if (c.kept)
            EXPECT_THAT(file.warnings, IsEmpty()) << c.name;
        else
            EXPECT_THAT(file.warnings, ElementsAre(HasSubstr("The remote value of Bad "))) << c.name;
    }
}

TEST_F(RemoteValuesFileTest, RefusesAFileItCannotUseAndSaysWhy)
{
    // Gives the message of the refusal, or "read" when the file was accepted, which matches none
    // of the expected reasons.
    auto refusal = [](const std::filesystem::path& file) -> std::string
    {
        try
        {
            RemoteValuesFile::Read(file);
            return "read";
        }
        catch (const RemoteValuesFileError& e)
        {
            return e.what();
        }
    };
    struct Case
    {
        const char* text;
        const char* reason;
    };
    // The first three are broken JSON, including the empty text and the extra word after a
    // complete object. The last three are valid JSON without an object at the top.
    const Case cases[] = {
        {"{not json", "not JSON ("},
        {"", "not JSON ("},
        {R"({"A": 1} trailing)", "not JSON ("},
        {"[1, 2]", "not a JSON object of keys and values"},
        {R"("text")", "not a JSON object of keys and values"},
        {"7", "not a JSON object of keys and values"},
    };
    for (const Case& c : cases)
    {
        std::ofstream(path, std::ios::binary) << c.text;
        // Only a part is compared, because the rest of a "not JSON" message is the parser's own
        // wording.
        EXPECT_THAT(refusal(path), HasSubstr(c.reason)) << c.text;
    }
    EXPECT_EQ(refusal(folder.path() / "missing.json"), "no such file");
    // An empty path names no file and gets the same answer as a missing one.
    EXPECT_EQ(refusal(""), "no such file");
    EXPECT_EQ(refusal(folder.path()), "a folder, not a file");
}

} // namespace
} // namespace Services
