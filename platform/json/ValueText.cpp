/*
 * Converts floating-point numbers and dates to the text used in JSON, and parses dates and
 * durations back. The appending functions add to the end of the caller's string and leave what is
 * already there. The parsers trim white space, walk a small cursor from left to right and return
 * an empty optional at the first mismatch; text left over at the end is a mismatch too. Fractions
 * of a second are held as seven digits, one unit being one tick.
 */
#include "platform/json/ValueText.h"

#include "platform/runtime/Invariant.h"

#include <cmath>

namespace Json
{

namespace
{
using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

// Writes the digits from right to left, so missing ones become leading zeros: 7 with width 2 gives
// "07". The value must not be negative, and digits beyond the width are lost.
void AppendDigits(std::string& out, int value, int width)
{
    // The width must not exceed this size; the widest call here asks for 7.
    char buffer[8];
    for (int i = width - 1; i >= 0; --i)
    {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, static_cast<std::size_t>(width));
}

// Both widths share this path and differ in maxIntegerDigits, the longest integer part still
// written without an exponent.
template <class T>
void AppendFloating(std::string& out, T value, int maxIntegerDigits)
{
    if (std::isnan(value))
    {
        out += "NaN";
        return;
    }
    if (std::isinf(value))
    {
        out += value > 0 ? "Infinity" : "-Infinity";
        return;
    }
    // The string may already hold earlier output with a '.' or an 'E' in it, so the search below
    // must begin at this value's own text.
    const std::size_t start = out.size();
    Engine::Invariant::AppendGeneral(out, Engine::Invariant::Shortest(value), maxIntegerDigits);
    // A whole number such as 100 gets ".0" to stay recognizable as floating point, while "1E+09"
    // already shows it.
    if (out.find_first_of(".E", start) == std::string::npos)
        out += ".0";
}

// A small cursor over the text being parsed.
struct Scanner
{
    std::string_view text;
    std::size_t at = 0;

    bool Done() const { return at >= text.size(); }
    bool Peek(char c) const { return at < text.size() && text[at] == c; }
    bool Take(char c)
    {
        if (!Peek(c))
            return false;
        ++at;
        return true;
    }
    bool IsDigitAt(std::size_t i) const { return i < text.size() && text[i] >= '0' && text[i] <= '9'; }
    // Exactly n digits.
    bool Number(int n, int& value)
    {
        // On failure the cursor stays behind the digits already taken. The callers then give up on
        // the whole text, so nothing is rewound.
        value = 0;
        for (int i = 0; i < n; ++i)
        {
            if (!IsDigitAt(at))
                return false;
            value = value * 10 + (text[at++] - '0');
        }
        return true;
    }
    // One or more digits, saturating far beyond any valid value.
    bool Digits(std::int64_t& value, int& count)
    {
        value = 0;
        count = 0;
        while (IsDigitAt(at))
        {
            // Once the value reaches 10^12 further digits are dropped, so it stays below 10^13 and
            // cannot overflow. The count goes on, because ParseDuration limits hours by their
            // number of digits.
            if (value < 1'000'000'000'000LL)
                value = value * 10 + (text[at] - '0');
            ++at;
            ++count;
        }
        return count > 0;
    }
    // A fraction after the point: up to seven digits count, more are ignored.
    bool Fraction(std::int64_t& ticks)
    {
        ticks = 0;
        int count = 0;
        while (IsDigitAt(at))
        {
            // Digits past the seventh are consumed but cut off, not rounded: "123456789" gives
            // 1234567.
            if (count < 7)
                ticks = ticks * 10 + (text[at] - '0');
            ++count;
            ++at;
        }
        // Short fractions are scaled up to ticks: "25" becomes 2500000.
        for (int i = count; i < 7; ++i)
            ticks *= 10;
        return count > 0;
    }
};

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return,
// independent of the locale.
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}
} // namespace

void AppendFloat(std::string& out, float value)
{
    // Nine integer digits stay plain; 1e9f has ten and goes to exponent form.
    AppendFloating(out, value, 9);
}
void AppendDouble(std::string& out, double value)
{
    // The limit for double is fifteen digits, so 1e15 with its sixteen is written as "1E+15".
    AppendFloating(out, value, 15);
}

void AppendDate(std::string& out, DateTime value)
{
    AppendDigits(out, value.Year(), 4);
    out.push_back('-');
    AppendDigits(out, value.Month(), 2);
    out.push_back('-');
    AppendDigits(out, value.Day(), 2);
    out.push_back('T');
    AppendDigits(out, value.Hour(), 2);
    out.push_back(':');
    AppendDigits(out, value.Minute(), 2);
    out.push_back(':');
    AppendDigits(out, value.Second(), 2);
    // The remainder is less than one second of ticks, so it fits an int.
    int fraction = static_cast<int>(value.Ticks() % TimeSpan::TicksPerSecond);
    if (fraction != 0)
    {
        int digits = 7;
        // Each trailing zero removed also shortens the width. For 250 ms, 2500000 shrinks to 25
        // with width 2 and gives ".25"; a single tick keeps width 7 and gives ".0000001". The loop
        // ends because the fraction is not zero.
        while (fraction % 10 == 0)
        {
            fraction /= 10;
            --digits;
        }
        out.push_back('.');
        AppendDigits(out, fraction, digits);
    }
    switch (value.Kind())
    {
    case DateTimeKind::Utc:
        out.push_back('Z');
        break;
    case DateTimeKind::Local:
    {
        // The offset is looked up for this date, not for the present moment, so summer and winter
        // dates can differ.
        const TimeSpan offset = DateTime::LocalOffset(value);
        // The sign comes from the whole offset, because one of minus half an hour has no hours to
        // show it.
        out.push_back(offset.Ticks() >= 0 ? '+' : '-');
        AppendDigits(out, std::abs(offset.Hours()), 2);
        out.push_back(':');
        AppendDigits(out, std::abs(offset.Minutes()), 2);
        break;
    }
    case DateTimeKind::Unspecified:
        break;
    }
}

std::optional<DateTime> ParseDate(std::string_view text)
{
    Scanner s{Trim(text)};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!s.Number(4, year) || !s.Take('-') || !s.Number(2, month) || !s.Take('-') || !s.Number(2, day))
        return std::nullopt;
    std::int64_t fraction = 0;
    // Without a 'T' the time stays at midnight and parsing goes on with the zone.
    if (s.Take('T'))
    {
        if (!s.Number(2, hour) || !s.Take(':') || !s.Number(2, minute))
            return std::nullopt;
        if (s.Take(':'))
        {
            if (!s.Number(2, second))
                return std::nullopt;
            if (s.Take('.') && !s.Fraction(fraction))
                return std::nullopt;
        }
    }
    // The month is checked before DaysInMonth is called with it, so that call only sees months 1
    // to 12.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const std::int64_t wall =
        DateTime(year, month, day, hour, minute, second).Ticks() + fraction; // cannot pass the maximum
    if (s.Done())
        return DateTime(wall, DateTimeKind::Unspecified);
    if (s.Take('Z'))
        return s.Done() ? std::optional(DateTime(wall, DateTimeKind::Utc)) : std::nullopt;
    // The sign has to be noted before Take moves past it.
    const bool negative = s.Peek('-');
    if (!s.Take('+') && !s.Take('-'))
        return std::nullopt;
    int offsetHours = 0, offsetMinutes = 0;
    if (!s.Number(2, offsetHours))
        return std::nullopt;
    if (!s.Done())
    {
        // The colon is optional, so the result is ignored: "+02:00" and "+0200" both reach the
        // minutes.
        s.Take(':');
        if (!s.Number(2, offsetMinutes) || !s.Done())
            return std::nullopt;
    }
    if (offsetHours > 14 || offsetMinutes > 59)
        return std::nullopt;
    std::int64_t offset = offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute;
    if (negative)
        offset = -offset;
    // A clock ahead of UTC shows a later time, so the offset is subtracted: 14:00+02:00 is 12:00
    // UTC.
    const std::int64_t utc = wall - offset;
    if (utc >= 0 && utc <= DateTime::MaxTicks)
        return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
    // The instant lies outside the range (a local minimum date written east of UTC, say): keep
    // the wall-clock time shifted to this zone, clamped, rather than refusing the document.
    std::int64_t local = utc + DateTime::LocalOffset(DateTime(wall)).Ticks();
    // For "0001-01-01T00:00:00+02:00" utc is two hours below zero. A zone west of UTC lowers it
    // further, and the result becomes 0.
    local = local < 0 ? 0 : local > DateTime::MaxTicks ? DateTime::MaxTicks : local;
    return DateTime(local, DateTimeKind::Local);
}

std::optional<TimeSpan> ParseDuration(std::string_view text)
{
    Scanner s{Trim(text)};
    const bool negative = s.Take('-');
    std::int64_t first = 0;
    int count = 0;
    // The first number may be days or hours; the character after it decides.
    if (!s.Digits(first, count))
        return std::nullopt;
    std::int64_t days = 0;
    std::int64_t hours = 0;
    int minutes = 0;
    int seconds = 0;
    std::int64_t fraction = 0;
    if (s.Done())
        days = first; // a whole number of days
    else
    {
        if (s.Take('.'))
        {
            days = first;
            if (!s.Digits(hours, count))
                return std::nullopt;
        }
        else
            hours = first;
        // The count belongs to the hours in both branches, since the second call of Digits
        // overwrites it. Hours take one or two digits, so "1.2:30" passes and "100:00" does not.
        if (count > 2 || hours > 23 || !s.Take(':'))
            return std::nullopt;
        if (!s.Number(2, minutes) || minutes > 59)
            return std::nullopt;
        if (s.Take(':'))
        {
            if (!s.Number(2, seconds) || seconds > 59)
                return std::nullopt;
            if (s.Take('.') && !s.Fraction(fraction))
                return std::nullopt;
        }
        if (!s.Done())
            return std::nullopt;
    }
    // Sum the magnitude unsigned so that the minimum duration, one tick past the maximum, fits.
    if (days > static_cast<std::int64_t>(UINT64_MAX / TimeSpan::TicksPerDay))
        return std::nullopt;
    const std::uint64_t magnitude =
        static_cast<std::uint64_t>(days) * TimeSpan::TicksPerDay +
        static_cast<std::uint64_t>(hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute +
                                   seconds * TimeSpan::TicksPerSecond + fraction);
    // Negative values reach one tick further, because INT64_MIN has no positive counterpart.
    const std::uint64_t limit = static_cast<std::uint64_t>(INT64_MAX) + (negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    // At the limit the magnitude is 2^63, which cannot be negated as a signed number, so the
    // minimum is returned directly.
    if (negative)
        return TimeSpan(magnitude == limit ? INT64_MIN : -static_cast<std::int64_t>(magnitude));
    return TimeSpan(static_cast<std::int64_t>(magnitude));
}

} // namespace Json
