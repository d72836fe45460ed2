/*
 * Checks DateTime on fixed calendar dates, at the ends of its range and in chosen time zones.
 * Tests that depend on local time run in a fixture that starts in UTC, switches to a zone by its
 * rule and resets the wall clock afterwards. Because equality ignores the kind, tests that care
 * about the kind compare it separately.
 */
#include "platform/runtime/DateTime.h"

#include "platform/runtime/WallClock.h"
#include "platform/testing/ScopedTimeZone.h"
#include "platform/testing/ScopedWallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace Engine
{
namespace
{

// Runs a test in a fixed time zone, with the wall clock back on the system after it.
class LocalZone : public ::testing::Test
{
protected:
    void UseZone(const char* rule) { zone_.Use(rule); }
    // GoogleTest calls this even after a failed assertion, so a clock fixed in one test can't leak
    // into the next.
    void TearDown() override { WallClock::Reset(); }

    static constexpr const char* CentralEurope = Testing::ScopedTimeZone::CentralEurope;
    static constexpr const char* EasternUs = Testing::ScopedTimeZone::EasternUs;

private:
    // Each test gets a new fixture object, so it begins in UTC whatever zone the previous test
    // used.
    Testing::ScopedTimeZone zone_{"UTC0"};
};

TEST(DateTime, CalendarRoundTrip)
{
    struct Case
    {
        int year, month, day, hour, minute, second, millisecond;
        std::int64_t ticks;
        int dayOfYear;
        DayOfWeek dayOfWeek;
    };
    // The rows sit on calendar edges. 1900-03-01 is day 31 + 28 + 1 = 60 because 1900 has no leap
    // day, while 2000-02-29 is also day 60. 2024-12-31 is day 366 and ends a 4-year cycle, which
    // exercises a correction in DateParts. The last row is 9999 ticks short of MaxTicks because
    // the parts stop at milliseconds.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, DayOfWeek::Monday},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, 1, DayOfWeek::Thursday},
        {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, 1, DayOfWeek::Saturday},
        {2000, 2, 29, 12, 0, 0, 0, 630'873'792'000'000'000 + 12 * TimeSpan::TicksPerHour, 60,
         DayOfWeek::Tuesday},
        {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, 60, DayOfWeek::Thursday},
        {2024, 12, 31, 23, 59, 59, 999, 638'712'863'999'990'000, 366, DayOfWeek::Tuesday},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9'999, 365, DayOfWeek::Friday},
    };
    for (const auto& c : cases)
    {
        const DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(value.Ticks(), c.ticks) << c.year << "-" << c.month << "-" << c.day;
        // Built from the literal ticks rather than from value, so an error shared by both
        // directions can't cancel out.
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.Millisecond(), c.millisecond);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
    }
}

TEST(DateTime, InvalidPartsThrow)
{
    // 1900 is divisible by 100 but not by 400, so its February has 28 days.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    // Hour 24 isn't accepted as another way to write the next midnight.
    EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    // MaxTicks lies well below the 64-bit limit, so adding 1 doesn't overflow and the constructor
    // sees the real value.
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTime, AddingKeepsKindAndClampsTheDayOfMonth)
{
    const DateTime end(2024, 1, 31, 10, 0, 0, DateTimeKind::Utc);
    // The expected value has no kind, which equality overlooks; the next line checks that Utc was
    // kept.
    EXPECT_EQ(end.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
    EXPECT_EQ(end.AddMonths(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    // Going back past January takes the branch for negative month indexes and crosses two year
    // boundaries.
    EXPECT_EQ(DateTime(2024, 1, 15).AddMonths(-13), DateTime(2022, 12, 15));
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(1.5), DateTime(2024, 1, 2, 12, 0, 0));
    // Half a second is 5,000,000 ticks of 100 nanoseconds.
    EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(-0.5).Ticks(), DateTime(2024, 1, 1).Ticks() - 5'000'000);
    EXPECT_EQ(DateTime(2024, 1, 1).AddHours(25).Day(), 2);
    EXPECT_EQ(DateTime(2024, 1, 1) - DateTime(2023, 12, 31, 12, 0, 0), TimeSpan::FromHours(12));
    EXPECT_EQ(DateTime(2024, 1, 1, 5, 6, 7).Date(), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime(2024, 1, 1, 5, 6, 7).TimeOfDay(), TimeSpan(5, 6, 7));
}

TEST(DateTime, LeavingTheRangeThrows)
{
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), std::out_of_range);
    // Zero plus a huge negative span doesn't overflow 64 bits, so this reaches the range check,
    // not the overflow check.
    EXPECT_THROW(DateTime::MinValue() + TimeSpan::MinValue(), std::out_of_range);
    // 1e10 days are 8.64e21 ticks, too many for 64 bits, so the amount has to be refused while it
    // is still a double.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e10), std::out_of_range);
    // The month arithmetic arrives at January 10000, which the year check refuses.
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddYears(-1), std::out_of_range);
}

TEST(DateTime, EqualityIgnoresKind)
{
    const DateTime utc(2024, 5, 1, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local(2024, 5, 1, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(utc, local);
    // One tick decides the order although the kinds differ.
    EXPECT_LT(utc, local.AddTicks(1));
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Local).Kind(), DateTimeKind::Local);
}

TEST(DateTime, InvariantText)
{
    EXPECT_EQ(DateTime(2024, 3, 7, 9, 5, 1).ToString(), "03/07/2024 09:05:01");
    EXPECT_EQ(DateTime::MinValue().ToString(), "01/01/0001 00:00:00");
}

TEST_F(LocalZone, ConvertsWithTheOffsetInForceAtThatInstant)
{
    UseZone(CentralEurope);
    const DateTime summer(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    const DateTime winter(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(summer.ToLocalTime(), DateTime(2024, 7, 1, 14, 0, 0));
    EXPECT_EQ(summer.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(winter.ToLocalTime(), DateTime(2024, 1, 1, 13, 0, 0));
    EXPECT_EQ(DateTime::LocalOffset(summer), TimeSpan::FromHours(2));
    EXPECT_EQ(DateTime::LocalOffset(winter), TimeSpan::FromHours(1));

    const DateTime local(2024, 7, 1, 14, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), summer);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Unspecified counts as UTC going to local time and as local going to UTC.
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0).ToLocalTime(), local);
    EXPECT_EQ(DateTime(2024, 7, 1, 14, 0, 0).ToUniversalTime(), summer);
    // Converting a value already of the target kind changes nothing.
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
    EXPECT_EQ(summer.ToUniversalTime().Ticks(), summer.Ticks());
}

TEST_F(LocalZone, TransitionsResolveLikeTheManagedRuntime)
{
    // Both changes of 2024 happen at 01:00 UTC, so the expected values show which offset was used.
    // For 27 October, 02:30 less one hour is 01:30 UTC; the summer offset would have given 00:30.
    UseZone(CentralEurope);
    // 2024-10-27 02:30 happens twice: the standard (later) offset wins.
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 10, 27, 1, 30, 0));
    // Just before the change it is still summer time.
    EXPECT_EQ(DateTime(2024, 10, 27, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 10, 26, 23, 30, 0));
    // 2024-03-31 02:30 does not exist: the offset before the change applies.
    EXPECT_EQ(DateTime(2024, 3, 31, 2, 30, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 3, 31, 1, 30, 0));
    // 03:30 is the first half hour after the gap. Read as UTC it gives +2, and the resulting 01:30
    // UTC is still past the change, so +2 stands.
    EXPECT_EQ(DateTime::LocalOffset(DateTime(2024, 3, 31, 3, 30, 0, DateTimeKind::Local)),
              TimeSpan::FromHours(2));
}

TEST_F(LocalZone, ConversionsClampAtTheEndsOfTheRange)
{
    UseZone(EasternUs);
    // Eastern time is behind UTC, so tick 0 would turn negative and is held at MinValue.
    EXPECT_EQ(DateTime(0, DateTimeKind::Utc).ToLocalTime(), DateTime::MinValue());
    // A value far from the ends shows that the five-hour offset is really in force; with no offset
    // the line above would pass without any clamping.
    EXPECT_EQ(DateTime(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 1, 1, 7, 0, 0));
    UseZone(CentralEurope);
    // MaxValue has no kind and is taken as UTC, so a zone ahead of UTC pushes it past the end.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue());
}

TEST_F(LocalZone, NowReadsTheWallClock)
{
    UseZone(CentralEurope);
    // 22:30 UTC is 00:30 the next day in Central European summer time, so a Today taken from the
    // UTC date would fail here.
    const DateTime fixed(2024, 7, 1, 22, 30, 0, DateTimeKind::Utc);
    Testing::ScopedWallClock clock(fixed);
    EXPECT_TRUE(WallClock::IsFixed());
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 7, 2, 0, 30, 0));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 7, 2));
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);

    clock.Advance(TimeSpan::FromMinutes(45));
    EXPECT_EQ(DateTime::UtcNow(), fixed.AddMinutes(45));
    // A local time is accepted as well: 14:00 at +2 has to read back as 12:00 UTC.
    clock.Set(DateTime(2024, 7, 1, 14, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 7, 1, 12, 0, 0));

    // Resets while the scoped clock still exists, so the lines below read the system's time.
    WallClock::Reset();
    EXPECT_FALSE(WallClock::IsFixed());
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The two clocks are read at different moments and both cut to whole seconds, so an exact
    // match would fail now and then.
    EXPECT_NEAR((DateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond, seconds,
                2);
}

} // namespace
} // namespace Engine
