/*
 * Checks the texts of numbers, dates and durations against tables of fixed strings. Three small
 * helpers append to an empty string, so a comparison sees one value's text and nothing else. Dates
 * and durations are also taken back through the parsers, and malformed texts must give an empty
 * optional. Tests that involve local time set a zone first, because the offset in the text and the
 * parsed clock time both depend on it.
 */
#include "platform/json/ValueText.h"

#include "platform/testing/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <limits>

namespace Json
{
namespace
{

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using Engine::Testing::ScopedTimeZone;

std::string FloatText(float value)
{
    std::string out;
    AppendFloat(out, value);
    return out;
}

std::string DoubleText(double value)
{
    std::string out;
    AppendDouble(out, value);
    return out;
}

std::string DateText(DateTime value)
{
    std::string out;
    AppendDate(out, value);
    return out;
}

TEST(ValueText, Floats)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // The float nearest to 123456789 is 123456792, and eight digits are enough to identify it, so
    // the last place is filled with a zero. The pairs around 1e9 and around 0.0001 mark where
    // exponent form begins at either end. Negative zero keeps its sign.
    const Case cases[] = {
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {12.5f, "12.5"},
        {100.0f, "100.0"},
        {123456789.0f, "123456790.0"},
        {1e9f, "1E+09"},
        {1.5e15f, "1.5E+15"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {0.1f, "0.1"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatText(c.value), c.text);

    EXPECT_EQ(DoubleText(1e15), "1E+15");
    // Twelve integer digits are within the limit for double, though a float of this size would be
    // written with an exponent.
    EXPECT_EQ(DoubleText(123456789012.0), "123456789012.0");
    EXPECT_EQ(DoubleText(0.1), "0.1");
    EXPECT_EQ(DoubleText(1e-5), "1E-05");
}

TEST(ValueText, DatesCarryTheirKind)
{
    // The zone must be in place before the first date is written or parsed, and it lasts until the
    // test ends.
    ScopedTimeZone zone(ScopedTimeZone::CentralEurope);
    struct Case
    {
        DateTime value;
        const char* text;
    };
    // The two local rows differ only in month and show +02:00 in summer against +01:00 in winter.
    // One added tick needs all seven fraction digits, and 250 ms needs two.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {DateTime(2024, 5, 1, 12, 30, 15, 250, DateTimeKind::Utc), "2024-05-01T12:30:15.25Z"},
        {DateTime(2024, 5, 1, 12, 30, 15, DateTimeKind::Utc).AddTicks(1), "2024-05-01T12:30:15.0000001Z"},
        {DateTime(2024, 7, 1, 14, 0, 0, DateTimeKind::Local), "2024-07-01T14:00:00+02:00"},
        {DateTime(2024, 1, 1, 14, 0, 0, DateTimeKind::Local), "2024-01-01T14:00:00+01:00"},
        {DateTime(2024, 1, 1, 9, 8, 7, 600), "2024-01-01T09:08:07.6"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DateText(c.value), c.text);
        const auto back = ParseDate(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
        // The kind is compared on its own, since equal ticks do not show that the suffix was
        // understood.
        EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
    }
    // Changing the zone within the test shows that the offset is looked up when the date is
    // written.
    zone.Use(ScopedTimeZone::EasternUs);
    EXPECT_EQ(DateText(DateTime(2024, 1, 1, 14, 0, 0, DateTimeKind::Local)), "2024-01-01T14:00:00-05:00");
}

TEST(ValueText, DatesWithAnOffsetBecomeLocalTimeAtTheSameInstant)
{
    ScopedTimeZone zone(ScopedTimeZone::EasternUs);
    struct Case
    {
        const char* text;
        DateTime local;
    };
    // In July this zone is four hours behind UTC, so 14:00+02:00 is 12:00 UTC and 08:00 local. The
    // January row already carries the zone's winter offset and keeps its time.
    const Case cases[] = {
        {"2024-07-01T14:00:00+02:00", DateTime(2024, 7, 1, 8, 0, 0)},
        {"2024-07-01T14:00:00+0200", DateTime(2024, 7, 1, 8, 0, 0)},
        {"2024-07-01T14:00:00+02", DateTime(2024, 7, 1, 8, 0, 0)},
        {"2024-01-01T00:30:00-05:00", DateTime(2024, 1, 1, 0, 30, 0)},
        // An instant before the minimum keeps its wall-clock time instead of failing.
        {"0001-01-01T00:00:00+02:00", DateTime(0)},
    };
    for (const auto& c : cases)
    {
        const auto value = ParseDate(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        // The expected dates are built without a kind, so this compares clock times and the next
        // check covers the kind.
        EXPECT_EQ(*value, c.local) << c.text;
        EXPECT_EQ(value->Kind(), DateTimeKind::Local) << c.text;
    }
    EXPECT_EQ(ParseDate("2024-02-29"), DateTime(2024, 2, 29));
    EXPECT_EQ(ParseDate("2024-02-29T10:15"), DateTime(2024, 2, 29, 10, 15, 0));
    // Nine fraction digits are cut to seven, leaving 1234567 ticks.
    EXPECT_EQ(ParseDate("2024-02-29T10:15:00.123456789")->Ticks(),
              DateTime(2024, 2, 29, 10, 15, 0).Ticks() + 1234567);
}

TEST(ValueText, RefusesMalformedDates)
{
    // Most rows break one rule of an otherwise good date: 2023 has no 29 February, an offset may
    // not exceed 14 hours, the year needs four digits and may not be zero, and a point must be
    // followed by a digit.
    const char* refused[] = {
        "",
        "2024-13-01T00:00:00",
        "2023-02-29T00:00:00",
        "2024-01-01T24:00:00",
        "2024-01-01T00:60:00",
        "24-01-01",
        "2024-01-01T00:00:00+15:00",
        "2024-01-01T00:00:00Zjunk",
        "2024-01-01 00:00:00",
        "2024-01-01T00:00:00.",
        "0000-01-01T00:00:00",
        "yesterday",
    };
    for (const char* text : refused)
        EXPECT_FALSE(ParseDate(text).has_value()) << text;
}

TEST(ValueText, Durations)
{
    struct Case
    {
        const char* text;
        // An empty optional means that the text must be refused.
        std::optional<TimeSpan> value;
    };
    // "12:30" is hours and minutes, not minutes and seconds, and a lone "3" is days. The two
    // longest accepted rows are the limits of a signed 64-bit tick count; the negative one reaches
    // a tick further, and the same digits without the minus are refused. A full day cannot be
    // written as 24 hours.
    const Case cases[] = {
        {"00:00:00", TimeSpan::Zero()},
        {"1.02:03:04.5000000", TimeSpan(1, 2, 3, 4, 500)},
        {"-01:30:00", -TimeSpan(1, 30, 0)},
        {"00:00:00.0000001", TimeSpan(1)},
        {"3", TimeSpan::FromDays(3)},
        {"12:30", TimeSpan(12, 30, 0)},
        {"00:00:01.5", TimeSpan::FromSeconds(1.5)},
        {"10675199.02:48:05.4775807", TimeSpan::MaxValue()},
        {"-10675199.02:48:05.4775808", TimeSpan::MinValue()},
        {"10675199.02:48:05.4775808", std::nullopt},
        {"24:00:00", std::nullopt},
        {"00:60:00", std::nullopt},
        {"1.", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"01:02:03x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDuration(c.text), c.value) << c.text;
    // The second pass takes each accepted value through ToString, whose text the writer uses for
    // durations, and must get the same value back.
    for (const auto& c : cases)
    {
        if (c.value)
        {
            EXPECT_EQ(ParseDuration(c.value->ToString()), c.value) << c.value->ToString();
        }
    }
}

} // namespace
} // namespace Json
