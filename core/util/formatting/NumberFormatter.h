#pragma once

#include <string>

namespace Engine
{
class TimeSpan;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{

// Short texts for the screens: amounts abbreviated with a localised unit (thousand up to
// quadrillion), whole numbers with group separators, and three styles of duration.
class NumberFormatter
{
public:
    explicit NumberFormatter(const Localization::ILocalizedTextProvider& textProvider);

    // The number part and the unit's short text, written together ("1.50K"). Rounded half away
    // from zero to no decimals, to one with `decimals`, to two with `decimals` and `detailed`
    // (`detailed` alone writes no decimals).
    std::string ToKmb(double num, bool decimals, bool detailed) const;
    // The number part alone; the unit's long text goes to `magnitude` (empty up to 999).
    std::string ToKmb(double num, std::string& magnitude, bool decimals, bool detailed) const;
    // Rounded to a whole number (half away from zero), with "," every three digits.
    std::string DecimalFormat(double num) const;

    // "∞" for the largest span, else "{0}D {1}H", "{0}H {1}M" or "{0}M {1}S".
    std::string FormatDuration(const Engine::TimeSpan& duration) const;
    // "{0}d {1}h {2}m {3}s", "{0}h {1}m {2}s" or "{0}m {1}s".
    std::string FormatDurationWithSeconds(const Engine::TimeSpan& duration) const;
    // "{0}d {1}h {2}m", "{0}h {1}m {2}s" or "{0}m {1}s".
    std::string FormatDurationShort(const Engine::TimeSpan& duration) const;

private:
    const Localization::ILocalizedTextProvider& textProvider_;
};

} // namespace Kestrix::Util
