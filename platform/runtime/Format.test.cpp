/*
 * Checks Format from the caller's side: positions and literal braces, the default text of each
 * kind of argument, alignment and specifiers, and the formats that must throw. DateTime, TimeSpan
 * and Guid stand for types that are rendered through their ToString() member.
 */
#include "platform/runtime/Format.h"

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Guid.h"
#include "platform/runtime/TimeSpan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

enum class Fruit
{
    Apple = 1,
    Pear = 2
};
KX_ENUM(Fruit, "Tests.Fruit", Apple, Pear)

TEST(Format, PlacesArgumentsByPosition)
{
    EXPECT_EQ(Format("{1} then {0}, {1} again", "a", "b"), "b then a, b again");
    EXPECT_EQ(Format("no items"), "no items");
    // The first pair of double braces never reaches an argument, while the triple ones are a
    // literal brace on each side of the item.
    EXPECT_EQ(Format("{{0}} is literal, {{{0}}} is not", 5), "{0} is literal, {5} is not");
    EXPECT_EQ(Format("Successfully loaded {0} from {1} ", "Kestrix.SaveData.PlayerData", "/data/data.json"),
              "Successfully loaded Kestrix.SaveData.PlayerData from /data/data.json ");
}

TEST(Format, RendersEachKindInvariantly)
{
    const std::string text = "text";
    const char* nullText = nullptr;
    // The largest unsigned value would not fit a signed 64-bit integer, so it shows that unsigned
    // arguments keep their own path.
    EXPECT_EQ(
        Format("{0}|{1}|{2}|{3}", 42, -7LL, std::numeric_limits<std::uint64_t>::max(), std::int16_t{-3}),
        "42|-7|18446744073709551615|-3");
    // The floats must print their own shortest text, not that of the double they are stored in.
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}", 0.1f, 12.5f, 1e9f, 0.0f), "0.1|12.5|1E+09|0");
    EXPECT_EQ(Format("{0}|{1}", 1.0 / 3.0, 1e15), "0.3333333333333333|1E+15");
    EXPECT_EQ(Format("{0}|{1}", true, false), "True|False");
    // A null pointer renders as nothing, which the brackets make visible.
    EXPECT_EQ(Format("{0}|{1}|{2}|[{3}]", text, std::string_view("view"), 'c', nullText), "text|view|c|[]");
    // 9 has no name in Fruit, so its number appears.
    EXPECT_EQ(Format("{0}|{1}", Fruit::Pear, static_cast<Fruit>(9)), "Pear|9");
    EXPECT_EQ(Format("{0}", DateTime(2024, 3, 7, 9, 5, 1)), "03/07/2024 09:05:01");
    EXPECT_EQ(Format("{0}", TimeSpan(1, 2, 3, 4)), "1.02:03:04");
    EXPECT_EQ(Format("{0}", Guid::Empty()), "00000000-0000-0000-0000-000000000000");
}

TEST(Format, AlignmentAndSpecifiers)
{
    struct Case
    {
        // Owns its text, because Format returns a temporary string.
        std::string actual;
        const char* expected;
    };
    // 1234567.25 is exact in a float and lies halfway between two results with one decimal; the
    // even digit wins, giving .2. In the last case grouping comes before alignment: "12,345" has
    // six characters and gets two spaces to reach eight.
    const Case cases[] = {
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", 42), "[42   ]"},
        {Format("[{0,2}]", "long"), "[long]"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N}", -1234.5), "-1,234.50"},
        {Format("{0:N0}", 999), "999"},
        {Format("{0:N1}", 1234567.25f), "1,234,567.2"},
        {Format("{0:F1}", 2.26), "2.3"},
        {Format("{0:F0}", -0.4), "0"},
        {Format("{0:F3}", 7), "7.000"},
        {Format("{0:D5}", 42), "00042"},
        {Format("{0:D5}", -42), "-00042"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:G}", 0.5f), "0.5"},
        {Format("{0,8:N0}", 12345), "  12,345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, MalformedFormatsThrow)
{
    // All are tried with a single argument, so "{1}" is well formed but has nothing to show.
    // "{0:Q}" fails on its letter and "{0:N100}" on its precision; the rest break the syntax of an
    // item or a brace.
    const char* formats[] = {"{", "}", "{0", "{a}", "{1}", "{0,}", "{-1}", "{0:Q}", "{0:N100}"};
    for (const char* format : formats)
        EXPECT_THROW(Format(format, 1), std::invalid_argument) << format;
    // Here the format is sound and the kind of argument is wrong: text takes no specifier, and D
    // takes no floating-point value.
    EXPECT_THROW(Format("{0:N0}", "text"), std::invalid_argument);
    EXPECT_THROW(Format("{0:D}", 1.5), std::invalid_argument);
    // Without arguments the list is empty, so even index 0 is out of range.
    EXPECT_THROW(Format("{0}"), std::invalid_argument);
}

} // namespace
} // namespace Engine
