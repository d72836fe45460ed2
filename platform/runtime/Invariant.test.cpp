/*
 * Pins down number text in both directions. Tables fix the exact layouts and the accepted and
 * refused spellings, with the values placed around the switch to scientific notation and the type
 * limits. A seeded random test then checks that printed floats and doubles read back to the same
 * bits, which ties the printing and parsing halves together.
 */
#include "platform/runtime/Invariant.h"

#include "platform/runtime/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Engine::Invariant
{
namespace
{

TEST(Invariant, FloatText)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // The pair 1e8 and 1e9 straddles the limit of 9 integer digits, and 0.0001 and 1e-5 the lower
    // one. 123456789 has no exact float; its shortest digits are 12345679 with scale 9, so a zero
    // fills the last place.
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {-7.0f, "-7"},
        {1e8f, "100000000"},
        {1e9f, "1E+09"},
        {123456789.0f, "123456790"},
        {1.5e15f, "1.5E+15"},
        {1234567890123.0f, "1.234568E+12"},
        {16777216.0f, "16777216"},
        {0.0001f, "0.0001"},
        {0.00012345f, "0.00012345"},
        {1e-5f, "1E-05"},
        {-2.5e-7f, "-2.5E-07"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value), c.text);
}

TEST(Invariant, DoubleText)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // 1e15 has scale 16 with one digit and turns scientific, while 9007199254740992 has the same
    // scale but 16 digits and stays fixed.
    const Case cases[] = {
        {0.0, "0"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1e14, "100000000000000"},
        {1e15, "1E+15"},
        {9007199254740992.0, "9007199254740992"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {1e-5, "1E-05"},
        {1e100, "1E+100"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToString(c.value), c.text);
}

TEST(Invariant, OtherText)
{
    EXPECT_EQ(ToString(true), "True");
    EXPECT_EQ(ToString(false), "False");
    EXPECT_EQ(ToString(std::int32_t{-42}), "-42");
    // The extremes of the 64-bit types show that neither the sign nor the top bit is lost.
    EXPECT_EQ(ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(Invariant, FloatTextReadsBackExactly)
{
    // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
    Random random(1234);
    for (int i = 0; i < 20000; ++i)
    {
        // Shifts bind tighter than the xor: the first draw moves up one bit and the second fills
        // the lowest.
        const auto bits =
            static_cast<std::uint32_t>(random.Next()) << 1 ^ static_cast<std::uint32_t>(random.Next(2));
        const float value = std::bit_cast<float>(bits);
        // Infinities and NaN are skipped; NaN text carries neither payload nor sign, so its bits
        // could not be compared.
        if (!std::isfinite(value))
            continue;
        const auto back = TryParseFloat(ToString(value));
        // ASSERT leaves the test on an empty result, before the next line dereferences it.
        ASSERT_TRUE(back.has_value()) << ToString(value);
        // Comparing bits instead of values also catches a lost sign on zero.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), bits) << ToString(value);
    }
    for (int i = 0; i < 20000; ++i)
    {
        const auto bits = static_cast<std::uint64_t>(random.Next()) << 33 ^
                          static_cast<std::uint64_t>(random.Next()) << 2 ^
                          static_cast<std::uint64_t>(random.Next(4));
        const double value = std::bit_cast<double>(bits);
        if (!std::isfinite(value))
            continue;
        const auto back = TryParseDouble(ToString(value));
        ASSERT_TRUE(back.has_value()) << ToString(value);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), bits) << ToString(value);
    }
}

TEST(Invariant, ParsesIntegers)
{
    struct Case
    {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // The limits come in pairs: 2147483647 fits and 2147483648 does not. The lowest value is
    // written as a subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"42", 42},
        {"  -17\t", -17},
        {"+7", 7},
        {"-0", 0},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"4 2", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TryParseInt32(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(TryParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(TryParseInt64("9223372036854775808").has_value());
    EXPECT_THROW(ParseInt32("2147483648"), std::out_of_range);
    EXPECT_THROW(ParseInt32("12a"), std::invalid_argument);
    // Too many digits for 64 bits, but the trailing x makes it bad text, not overflow.
    EXPECT_THROW(ParseInt64("99999999999999999999x"), std::invalid_argument);
    EXPECT_EQ(ParseInt64(" 5 "), 5);
}

TEST(Invariant, ParsesFloatingPoint)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* text;
        std::optional<double> value;
    };
    // Out-of-range numbers are accepted and become infinity or zero, unlike integers. The refused
    // texts each leave characters unread or have no digits at all.
    const Case cases[] = {
        {"1.5", 1.5},
        {" -2.5e3 ", -2500.0},
        {"+4E-2", 0.04},
        {"1,000.5", 1000.5},
        {"1,2,3", 123.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"007.25", 7.25},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0.0},
        {"0e999999999999", 0.0},
        {"Infinity", inf},
        {"-infinity", -inf},
        {"", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"--1", std::nullopt},
        {",1", std::nullopt},
        {"1.5f", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1 000", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TryParseDouble(c.text), c.value) << '"' << c.text << '"';
    // NaN is unequal to itself, so it cannot sit in the table above.
    EXPECT_TRUE(std::isnan(*TryParseDouble("NaN")));
    // -0.0 equals 0.0, so only the sign bit shows that the minus survived.
    EXPECT_TRUE(std::signbit(*TryParseDouble("-0.0")));
    // 1e39 fits a double but exceeds the largest float, about 3.4e38.
    EXPECT_EQ(TryParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(TryParseFloat("0.1"), 0.1f);
    // 16777217 lies halfway between two floats, and the tie goes to the even one.
    EXPECT_EQ(TryParseFloat("16777217"), 16777216.0f); // nearest float, rounded once
    EXPECT_THROW(ParseDouble("abc"), std::invalid_argument);
    EXPECT_EQ(ParseFloat(" 12.5 "), 12.5f);
}

} // namespace
} // namespace Engine::Invariant
