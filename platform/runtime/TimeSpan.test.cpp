/*
 * Covers TimeSpan from construction to text. Tables compare factories and constructors with exact
 * tick counts and values with their printed form. The tests between them check the signs of
 * components, arithmetic and ordering, and the exceptions at the ends of the range.
 */
#include "platform/runtime/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace Engine
{
namespace
{

TEST(TimeSpan, FactoriesRoundToTheNearestTick)
{
    struct Case
    {
        TimeSpan value;
        std::int64_t ticks;
    };
    const Case cases[] = {
        {TimeSpan::FromSeconds(1.5), 15'000'000},
        {TimeSpan::FromSeconds(0.1), 1'000'000}, // 0.1 * 1e7 is not exact in binary
        {TimeSpan::FromMilliseconds(0.5), 5'000},
        {TimeSpan::FromMinutes(-1.25), -750'000'000},
        {TimeSpan::FromHours(2), 2 * TimeSpan::TicksPerHour},
        {TimeSpan::FromDays(1), TimeSpan::TicksPerDay},
        {TimeSpan(1, 2, 3),
         TimeSpan::TicksPerHour + 2 * TimeSpan::TicksPerMinute + 3 * TimeSpan::TicksPerSecond},
        {TimeSpan(1, -1, 0, 0, 500), 23 * TimeSpan::TicksPerHour + 5'000'000},
    };
    // Comparing ticks leaves no tolerance for rounding. -1.25 minutes is -75 seconds, hence
    // -750,000,000 ticks, and the last row shows mixed signs: 24 - 1 hours plus 500 ms.
    for (const auto& c : cases)
        EXPECT_EQ(c.value.Ticks(), c.ticks);
}

TEST(TimeSpan, ComponentsCarryTheSignOfTheWhole)
{
    const TimeSpan positive(3, 4, 5, 6, 789);
    EXPECT_EQ(positive.Days(), 3);
    EXPECT_EQ(positive.Hours(), 4);
    EXPECT_EQ(positive.Minutes(), 5);
    EXPECT_EQ(positive.Seconds(), 6);
    EXPECT_EQ(positive.Milliseconds(), 789);

    // Integer division truncates towards zero and the remainder keeps the dividend's sign, so each
    // component is the mirror of the positive one. Rounding down would give -4 days here.
    const TimeSpan negative = -positive;
    EXPECT_EQ(negative.Days(), -3);
    EXPECT_EQ(negative.Hours(), -4);
    EXPECT_EQ(negative.Milliseconds(), -789);

    // The Total methods express the whole duration in one unit, so 90 minutes is 1.5 hours, where
    // Hours() would answer 1.
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(-15'000).TotalMilliseconds(), -1.5);
}

TEST(TimeSpan, ArithmeticAndOrder)
{
    const TimeSpan a = TimeSpan::FromSeconds(10);
    const TimeSpan b = TimeSpan::FromSeconds(4);
    EXPECT_EQ(a + b, TimeSpan::FromSeconds(14));
    EXPECT_EQ(b - a, TimeSpan::FromSeconds(-6));
    EXPECT_EQ((b - a).Duration(), TimeSpan::FromSeconds(6));
    EXPECT_LT(b, a);
    // Ordering compares signed tick counts, so a negative duration sorts below zero whatever its
    // length.
    EXPECT_GT(TimeSpan::Zero(), TimeSpan::FromTicks(-1));
    EXPECT_EQ(TimeSpan::MaxValue().Ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan::MinValue().Ticks(), INT64_MIN);
}

TEST(TimeSpan, OutOfRangeThrows)
{
    // One tick past either end is enough to throw.
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue().Negate(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue().Duration(), std::overflow_error);
    // This product is far beyond int64 and is refused while still a double.
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    // NaN is reported as std::invalid_argument, which is not related by inheritance to
    // std::overflow_error except through std::exception.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    // Two billion days fit an int, and their 1.728e17 milliseconds fit int64, but the ticks would
    // not.
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0, 0), std::overflow_error);
}

TEST(TimeSpan, ConstantText)
{
    struct Case
    {
        TimeSpan value;
        const char* text;
    };
    const Case cases[] = {
        {TimeSpan::Zero(), "00:00:00"},
        {TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
        {TimeSpan(0, 1, 30, 0), "01:30:00"},
        {-TimeSpan(0, 1, 30, 0), "-01:30:00"},
        {TimeSpan(1), "00:00:00.0000001"},
        {TimeSpan(-1), "-00:00:00.0000001"},
        {TimeSpan(100, 0, 0, 0), "100.00:00:00"},
        {TimeSpan::MaxValue(), "10675199.02:48:05.4775807"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808"},
    };
    // The two extremes differ in text only by the sign and the last digit, because the magnitude
    // of MinValue is one tick larger.
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text);
}

} // namespace
} // namespace Engine
