/*
 * Converts between tick counts and Gregorian calendar dates, does range-checked arithmetic, and
 * moves values between UTC and the system's local time. Constructors count the whole days before a
 * date; the getters go back by splitting the day number into 400-, 100-, 4- and 1-year cycles.
 * Adding fixed-length units ends in AddTicks, while months and years work on the calendar parts.
 * Arithmetic throws when it leaves the range, but the two time zone conversions clamp.
 */
#include "platform/runtime/DateTime.h"

#include "platform/runtime/WallClock.h"

#include <cmath>
#include <ctime>
#include <fmt/format.h>
#include <stdexcept>

namespace Engine
{

namespace
{
// Days before each month, counted from index 0 for January, so days[m] - days[m - 1] is the length
// of month m. The 13th entry closes December.
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr std::int64_t DaysPer400Years = 146097;
constexpr std::int64_t DaysPer100Years = 36524;
constexpr std::int64_t DaysPer4Years = 1461;

[[noreturn]] void ThrowOutOfRange(const char* what)
{
    throw std::out_of_range(what);
}

std::int64_t CheckTicks(std::int64_t ticks)
{
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        ThrowOutOfRange("The added or subtracted value results in an un-representable DateTime.");
    return ticks;
}

std::int64_t Clamp(std::int64_t ticks)
{
    return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

std::int64_t DateToTicks(int year, int month, int day)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        ThrowOutOfRange("Year, Month, and Day parameters describe an un-representable DateTime.");
    const int* days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1])
        ThrowOutOfRange("Year, Month, and Day parameters describe an un-representable DateTime.");
    // Counts the full years before this one at 365 days each, plus their leap days. For
    // 1970-01-01, y is 1969 and n is 718685 + 492 - 19 + 4 = 719162, the day number of the Unix
    // epoch.
    const std::int64_t y = year - 1;
    const std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        ThrowOutOfRange("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999)
        ThrowOutOfRange("Millisecond must be between 0 and 999.");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// The OS offset of local time from UTC at a UTC instant, in ticks.
std::int64_t OffsetAtUtc(std::int64_t utcTicks)
{
    std::int64_t seconds = utcTicks - DateTime::UnixEpochTicks;
    // Integer division rounds toward zero, so instants before 1970 are rounded down by hand: half
    // a second before the epoch becomes -1, not 0.
    seconds = seconds >= 0 ? seconds / TimeSpan::TicksPerSecond
                           : -((-seconds + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // A time the system can't break down counts as having no offset, so the conversion leaves its
    // ticks unchanged.
    if (localtime_r(&t, &parts) == nullptr)
        return 0;
    return static_cast<std::int64_t>(parts.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// The offset at a local wall-clock time. Near a transition the offset found at the first guess
// settles it; an ambiguous time resolves to the later (standard) offset and a time in the gap to
// the offset before the change, as the value type we stand in for does.
std::int64_t OffsetAtLocal(std::int64_t localTicks)
{
    // The local ticks are first read as if they were UTC; the offset found there moves them near
    // the real instant, where the offset is looked up again. In Central Europe 2024-03-31 02:30
    // first gives +2, and the resulting 00:30 UTC gives +1.
    return OffsetAtUtc(localTicks - OffsetAtUtc(localTicks));
}

std::int64_t ScaledTicks(double value, std::int64_t scale)
{
    const double ticks = std::round(value * static_cast<double>(scale));
    // Written as a negated <= so that NaN is refused too. The test has to come before the cast,
    // which is undefined for a double that doesn't fit.
    if (!(std::fabs(ticks) <= static_cast<double>(DateTime::MaxTicks)))
        ThrowOutOfRange("Value to add was out of range.");
    return static_cast<std::int64_t>(ticks);
}
} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : kind_(kind)
{
    if (ticks < 0 || ticks > MaxTicks)
        ThrowOutOfRange("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    ticks_ = ticks;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind)
{
}

DateTime DateTime::UtcNow()
{
    return WallClock::UtcNow();
}
DateTime DateTime::Now()
{
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today()
{
    // The time of day is cut off after the conversion, so this is the local date, which can differ
    // from the UTC one.
    return Now().Date();
}

bool DateTime::IsLeapYear(int year)
{
    if (year < 1 || year > 9999)
        ThrowOutOfRange("Year must be between 1 and 9999.");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        ThrowOutOfRange("Month must be between one and twelve.");
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

TimeSpan DateTime::LocalOffset(DateTime value)
{
    return TimeSpan(value.kind_ == DateTimeKind::Utc ? OffsetAtUtc(value.ticks_)
                                                     : OffsetAtLocal(value.ticks_));
}

void DateTime::DateParts(int& year, int& month, int& day) const
{
    std::int64_t n = ticks_ / TimeSpan::TicksPerDay;
    const std::int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    std::int64_t y100 = n / DaysPer100Years;
    // Four centuries of 36524 days are one day short of 146097, so the last day of a 400-year
    // cycle, such as 2000-12-31, divides to 4 and is put back into the fourth century.
    if (y100 == 4)
        y100 = 3;
    n -= y100 * DaysPer100Years;
    const std::int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    std::int64_t y1 = n / 365;
    // The same happens on 31 December of a leap year: day 1460 of its 4-year cycle divided by 365
    // gives 4.
    if (y1 == 4)
        y1 = 3;
    n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    // The fourth year of a group is a leap year unless it closes a century (y4 is 24), and then
    // just in the last century of the 400: 2000 is one, 1900 is not.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DaysToMonth366 : DaysToMonth365;
    // No month is longer than 31 days, so n / 32 gives a first guess that is never too late, and
    // the loop steps up from it. In a leap year n = 59 starts at month 2 and stays there: 29
    // February.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= days[m])
        ++m;
    month = m;
    day = static_cast<int>(n - days[m - 1] + 1);
}

int DateTime::Year() const
{
    int y, m, d;
    DateParts(y, m, d);
    return y;
}

int DateTime::Month() const
{
    int y, m, d;
    DateParts(y, m, d);
    return m;
}

int DateTime::Day() const
{
    int y, m, d;
    DateParts(y, m, d);
    return d;
}

// Day number 0 yields 1, so the cast relies on the enum counting from Sunday as 0.
Engine::DayOfWeek DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<Engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const
{
    int y, m, d;
    DateParts(y, m, d);
    return static_cast<int>((ticks_ - DateToTicks(y, 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

DateTime DateTime::Date() const
{
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddTicks(std::int64_t value) const
{
    std::int64_t result = 0;
    // Signed overflow is undefined, so the sum is tested for it first; CheckTicks then applies the
    // narrower calendar range.
    if (__builtin_add_overflow(ticks_, value, &result))
        ThrowOutOfRange("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(CheckTicks(result), kind_);
}

DateTime DateTime::AddMilliseconds(double value) const
{
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double value) const
{
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double value) const
{
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double value) const
{
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double value) const
{
    return AddTicks(ScaledTicks(value, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const
{
    // 120000 months are 10000 years, more than the whole range, and the limit keeps the sums below
    // from overflowing an int.
    if (months < -120000 || months > 120000)
        ThrowOutOfRange("Months value must be between +/-120000.");
    int y, m, d;
    DateParts(y, m, d);
    const int i = m - 1 + months;
    if (i >= 0)
    {
        m = i % 12 + 1;
        y += i / 12;
    }
    else
    {
        // Since % rounds toward zero, a negative index needs its own formula. January 2024 minus
        // 13 months gives i = -13, so m = 12 + (-12 % 12) = 12 and y drops by 24 / 12 = 2:
        // December 2022.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999)
        ThrowOutOfRange("The added or subtracted value results in an un-representable DateTime.");
    const int days = DaysInMonth(y, m);
    // DateToTicks would throw for a date such as 31 February, so the day is shortened first.
    if (d > days)
        d = days;
    return DateTime(DateToTicks(y, m, d) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const
{
    if (years < -10000 || years > 10000)
        ThrowOutOfRange("Years value must be between +/-10000.");
    // Going through months gives 29 February the same clamping. The limit of 10000 years matches
    // the 120000 months accepted there and keeps the product small.
    return AddMonths(years * 12);
}

DateTime DateTime::ToLocalTime() const
{
    if (kind_ == DateTimeKind::Local)
        return *this;
    // Without the clamp, a value within a few hours of either end could be shifted out of range
    // and make the constructor throw.
    return DateTime(Clamp(ticks_ + OffsetAtUtc(ticks_)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (kind_ == DateTimeKind::Utc)
        return *this;
    return DateTime(Clamp(ticks_ - OffsetAtLocal(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::operator-(TimeSpan value) const
{
    std::int64_t result = 0;
    // Subtracts directly instead of adding the negated span, because negating the smallest 64-bit
    // value would itself overflow.
    if (__builtin_sub_overflow(ticks_, value.Ticks(), &result))
        ThrowOutOfRange("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(CheckTicks(result), kind_);
}

std::string DateTime::ToString() const
{
    int y, m, d;
    DateParts(y, m, d);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", m, d, y, Hour(), Minute(), Second());
}

} // namespace Engine
