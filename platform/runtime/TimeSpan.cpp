/*
 * Builds, combines and prints durations held as a single int64 count of ticks. The From methods
 * scale and round a double in Interval, while the constructors that take parts add them up as
 * whole milliseconds in CheckedTicks. Both check the range before a TimeSpan exists, and they
 * share ThrowTooLong with the addition and subtraction operators. ToString splits the count again,
 * from days down to single ticks.
 */
#include "platform/runtime/TimeSpan.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Engine
{

namespace
{
[[noreturn]] void ThrowTooLong()
{
    throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
}

TimeSpan Interval(double value, double scale)
{
    // NaN is tested first to get its own exception type; the range check below would also catch
    // it, but as an overflow.
    if (std::isnan(value))
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    // Rounding comes before the cast, which would cut the fraction off: 0.00006 ms is 0.6 of a
    // tick and becomes 1, not 0.
    const double ticks = std::round(value * scale);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(ticks < 9223372036854775808.0) || ticks < -9223372036854775808.0)
        ThrowTooLong();
    // The cast is defined only for values that fit, so it has to follow the check. Exactly -2^63
    // passes and becomes MinValue.
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::int64_t CheckedTicks(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                          std::int64_t milliseconds)
{
    // Each part is an int, so the sum in milliseconds cannot overflow int64 itself.
    const std::int64_t totalMs = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
    // The limit is 922337203685477 ms. The division drops the last 5807 ticks of the int64 range,
    // so MaxValue itself cannot be built from parts.
    constexpr std::int64_t maxMs = INT64_MAX / TimeSpan::TicksPerMillisecond;
    if (totalMs > maxMs || totalMs < -maxMs)
        ThrowTooLong();
    return totalMs * TimeSpan::TicksPerMillisecond;
}
} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : ticks_(CheckedTicks(0, hours, minutes, seconds, 0))
{
}

// Parts may exceed their usual range or differ in sign, since only the sum counts: 1 day and -1
// hour make 23 hours.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTicks(days, hours, minutes, seconds, milliseconds))
{
}

TimeSpan TimeSpan::FromMilliseconds(double value)
{
    return Interval(value, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value)
{
    return Interval(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double value)
{
    return Interval(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double value)
{
    return Interval(value, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double value)
{
    return Interval(value, TicksPerDay);
}

TimeSpan TimeSpan::Duration() const
{
    // INT64_MIN has no positive counterpart, and negating it would be undefined behaviour.
    if (ticks_ == INT64_MIN)
        throw std::overflow_error(
            "The duration cannot be returned for TimeSpan.MinValue because the absolute "
            "value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const
{
    if (ticks_ == INT64_MIN)
        throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const
{
    std::int64_t result = 0;
    // The builtin reports overflow instead of running into undefined behaviour. As the throw comes
    // before any result, += leaves its left side unchanged.
    if (__builtin_add_overflow(ticks_, other.ticks_, &result))
        ThrowTooLong();
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const
{
    std::int64_t result = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result))
        ThrowTooLong();
    return TimeSpan(result);
}

std::string TimeSpan::ToString() const
{
    // Work on the magnitude as unsigned so that MinValue prints too.
    const bool negative = ticks_ < 0;
    // Adding 1 before negating keeps the value inside int64. For MinValue that gives INT64_MAX,
    // and the unsigned + 1 then reaches 2^63.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(ticks_ + 1)) + 1 : static_cast<std::uint64_t>(ticks_);
    const std::uint64_t day = static_cast<std::uint64_t>(TicksPerDay);
    const std::uint64_t days = magnitude / day;
    std::uint64_t rest = magnitude % day;
    const std::uint64_t hours = rest / TicksPerHour;
    rest %= TicksPerHour;
    const std::uint64_t minutes = rest / TicksPerMinute;
    rest %= TicksPerMinute;
    const std::uint64_t seconds = rest / TicksPerSecond;
    // What remains is below 10,000,000, so seven padded digits always hold it: 5,000,000 prints as
    // .5000000 and a single tick as .0000001.
    const std::uint64_t fraction = rest % TicksPerSecond;

    fmt::memory_buffer out;
    if (negative)
        out.push_back('-');
    // Whole days leave the hours field, so 26 hours prints as 1.02:00:00.
    if (days != 0)
        fmt::format_to(std::back_inserter(out), "{}.", days);
    fmt::format_to(std::back_inserter(out), "{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (fraction != 0)
        fmt::format_to(std::back_inserter(out), ".{:07}", fraction);
    return fmt::to_string(out);
}

} // namespace Engine
