/*
 * Pins down the line format of the text tables: the first test feeds Parse single lines that must
 * each give one entry, the second a whole text in which most lines must give none.
 */
#include "core/util/localization/StringTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Kestrix::Localization::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

TEST(StringTable, ReadsTokenAndTextPerLine)
{
    struct Case
    {
        const char* line;
        const char* token;
        const char* text;
    };
    // In the raw strings a backslash and an n reach Parse as two characters, as they would from a
    // file. The SLASH row keeps a\b, and its \\n becomes one backslash and a line break.
    const Case cases[] = {
        {"BUTTON_ON,ON", "BUTTON_ON", "ON"},
        {"A,b,c", "A", "b,c"},                   // only the first comma splits
        {"SPACED , text ", "SPACED ", " text "}, // nothing is trimmed
        {R"(TWO,"First line.\nSecond line.")", "TWO", "First line.\nSecond line."},
        {R"(QUOTES,say "hi" now)", "QUOTES", "say hi now"},
        {R"(SLASH,a\b \\n)", "SLASH", "a\\b \\\n"},
        {"EMPTY,", "EMPTY", ""},
        {"CRLF,text\r", "CRLF", "text"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_THAT(StringTable::Parse(c.line), ElementsAre(Pair(c.token, c.text)));
    }
}

TEST(StringTable, SkipsCommentsLinesWithoutATokenAndRepeats)
{
    const auto table = StringTable::Parse("# A,comment\n"
                                          ",starts with a comma\n"
                                          "NO_COMMA\n"
                                          "\n"
                                          "KEPT,first\n"
                                          "KEPT,second\n"
                                          " #NOT_A_COMMENT,yes");
    // The map is sorted, so the token with the leading space comes before KEPT although its line
    // is last.
    EXPECT_THAT(table, ElementsAre(Pair(" #NOT_A_COMMENT", "yes"), Pair("KEPT", "first")));
    EXPECT_THAT(StringTable::Parse(""), IsEmpty());
}

} // namespace
} // namespace Kestrix::Localization::Tests
