/*
 * Turns amounts and time spans into short display text. An amount is matched against a table of
 * units; one ToKmb overload returns the scaled number and reports the unit's long text, and the
 * other calls it and maps that long text to the short one. Durations choose their pattern by
 * whether the span reaches a day or an hour. The text provider is held by reference and must
 * outlive the formatter.
 */
#include "core/util/formatting/NumberFormatter.h"

#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/TimeSpan.h"

#include <cmath>
#include <span>

namespace Kestrix::Util
{

namespace
{

// Each bound is one below its divisor, so with the strict comparison 1000 falls into the thousands
// row while 999 has no unit.
struct Unit
{
    double bound; // the row applies strictly above this absolute amount
    double divisor;
    const char* longToken;
    const char* shortToken;
};

// Largest first; amounts up to 999 have no unit.
constexpr Unit units[] = {
    {999'999'999'999'999.0, 1e15, "QUADRILLION_LONG", "QUADRILLION_SHORT"},
    {999'999'999'999.0, 1e12, "TRILLION_LONG", "TRILLION_SHORT"},
    {999'999'999.0, 1e9, "BILLION_LONG", "BILLION_SHORT"},
    {999'999.0, 1e6, "MILLION_LONG", "MILLION_SHORT"},
    {999.0, 1e3, "THOUSAND_LONG", "THOUSAND_SHORT"},
};

int DecimalsFor(bool decimals, bool detailed)
{
    if (!decimals)
        return 0;
    return detailed ? 2 : 1;
}

} // namespace

NumberFormatter::NumberFormatter(const Localization::ILocalizedTextProvider& textProvider)
    : textProvider_(textProvider)
{
}

std::string NumberFormatter::ToKmb(double num, std::string& magnitude, bool decimals, bool detailed) const
{
    double divisor = 1;
    magnitude.clear();
    for (const Unit& unit : units)
    {
        // The absolute value lets a negative amount find the same row as its positive twin: -1500
        // is divided by 1e3 and reads -1.5. The first match wins, which gives the right unit only
        // while the table runs from largest to smallest.
        if (std::abs(num) > unit.bound)
        {
            divisor = unit.divisor;
            magnitude = textProvider_.GetLocalString(unit.longToken);
            break;
        }
    }
    const int places = DecimalsFor(decimals, detailed);
    // The row is already chosen, so rounding cannot move an amount to the next unit: 999,999 / 1e3
    // = 999.999, which becomes 1000 with no decimals and 1000.00 with two.
    const double rounded = Engine::Math::Round(num / divisor, places, Engine::MidpointRounding::AwayFromZero);
    return Engine::Format("{0:F" + std::to_string(places) + "}", rounded);
}

std::string NumberFormatter::ToKmb(double num, bool decimals, bool detailed) const
{
    std::string magnitude;
    std::string number = ToKmb(num, magnitude, decimals, detailed);
    // The unit is found again by its long text, so a token missing from the table still works:
    // both sides read the same "$...$" text.
    for (const Unit& unit : units)
    {
        // Relies on the units having different long texts; if two were alike, the larger unit's
        // short text would be used for both.
        if (magnitude == textProvider_.GetLocalString(unit.longToken))
            return number + textProvider_.GetLocalString(unit.shortToken);
    }
    return number;
}

std::string NumberFormatter::DecimalFormat(double num) const
{
    return Engine::Format("{0:N0}", Engine::Math::Round(num, Engine::MidpointRounding::AwayFromZero));
}

std::string NumberFormatter::FormatDuration(const Engine::TimeSpan& duration) const
{
    // Has to come first, because the largest span would also pass the day check below and be
    // written as a number of days.
    if (duration == Engine::TimeSpan::MaxValue())
        return "∞";
    // Hours() is what remains after the whole days, and smaller parts are dropped without
    // rounding: 1 day, 3 hours and 20 minutes reads "1D 3H".
    if (duration.Days() >= 1)
        return Engine::Format("{0}D {1}H", duration.Days(), duration.Hours());
    if (duration.Hours() >= 1)
        return Engine::Format("{0}H {1}M", duration.Hours(), duration.Minutes());
    return Engine::Format("{0}M {1}S", duration.Minutes(), duration.Seconds());
}

std::string NumberFormatter::FormatDurationWithSeconds(const Engine::TimeSpan& duration) const
{
    if (duration.Days() >= 1)
        return Engine::Format("{0}d {1}h {2}m {3}s", duration.Days(), duration.Hours(), duration.Minutes(),
                              duration.Seconds());
    if (duration.Hours() >= 1)
        return Engine::Format("{0}h {1}m {2}s", duration.Hours(), duration.Minutes(), duration.Seconds());
    return Engine::Format("{0}m {1}s", duration.Minutes(), duration.Seconds());
}

std::string NumberFormatter::FormatDurationShort(const Engine::TimeSpan& duration) const
{
    // Seconds are left out once there is a whole day, so 400 days and 1 second reads "400d 0h 0m".
    if (duration.Days() >= 1)
        return Engine::Format("{0}d {1}h {2}m", duration.Days(), duration.Hours(), duration.Minutes());
    if (duration.Hours() >= 1)
        return Engine::Format("{0}h {1}m {2}s", duration.Hours(), duration.Minutes(), duration.Seconds());
    return Engine::Format("{0}m {1}s", duration.Minutes(), duration.Seconds());
}

} // namespace Kestrix::Util
