/*
 * Holds a decimal as a 64-bit count of units and a scale from 0 to MaxScale. Parse and FromUnits
 * check that range before the private constructor stores it, and Pow10 relies on it. Plus and
 * Compare first pass through Aligned, which brings both operands to the larger scale. Where a step
 * could leave 64 bits, it goes through Multiply or an overflow builtin, and the caller gets
 * nullopt instead of a wrapped number.
 */
#include "platform/runtime/Decimal.h"

#include <cstdlib>

namespace Engine
{

namespace
{
// Callers pass a scale or a difference of two scales, so n is 0 to 9 and the result stays far
// below the 64-bit limit; 0 gives 1.
constexpr std::int64_t Pow10(int n)
{
    std::int64_t value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

std::optional<std::int64_t> Multiply(std::int64_t a, std::int64_t b)
{
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out))
        return std::nullopt;
    return out;
}

// Both numbers in the larger of their scales.
std::optional<std::pair<std::int64_t, std::int64_t>> Aligned(std::int64_t a, int scaleA, std::int64_t b, int scaleB)
{
    // Only the number with fewer decimals is widened: 1.1 and 2.005 become 1100 and 2005. Equal
    // scales take the path below with a factor of 1.
    if (scaleA < scaleB)
    {
        auto widened = Multiply(a, Pow10(scaleB - scaleA));
        if (!widened)
            return std::nullopt;
        return std::pair{*widened, b};
    }
    auto widened = Multiply(b, Pow10(scaleA - scaleB));
    if (!widened)
        return std::nullopt;
    return std::pair{a, *widened};
}
} // namespace

std::optional<Decimal> Decimal::FromUnits(std::int64_t units, int scale)
{
    if (scale < 0 || scale > MaxScale)
        return std::nullopt;
    return Decimal(units, scale);
}

std::optional<Decimal> Decimal::Parse(std::string_view text)
{
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    std::int64_t units = 0;
    int scale = 0;
    int digits = 0;
    bool point = false;
    for (; at < text.size(); ++at)
    {
        const char c = text[at];
        if (c == '.' && !point)
        {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        if (point && ++scale > MaxScale)
            return std::nullopt;
        // Digits shift in from the right whichever side of the point they are on: "4.99" runs 4,
        // 49, 499 and ends with scale 2.
        auto next = Multiply(units, 10);
        if (!next || __builtin_add_overflow(*next, c - '0', &units))
            return std::nullopt;
        ++digits;
    }
    // Refuses text without digits ("", "-", ".") and a trailing point ("1."); ".5" passes as 5
    // units at scale 1.
    if (digits == 0 || (point && scale == 0))
        return std::nullopt;
    // units is never negative up to here, so the negation cannot overflow.
    return Decimal(negative ? -units : units, scale);
}

std::string Decimal::ToString() const
{
    // Negating the smallest 64-bit value directly would overflow, so 1 is added before the
    // negation and again after it, in unsigned arithmetic.
    const std::uint64_t magnitude =
        units_ < 0 ? static_cast<std::uint64_t>(-(units_ + 1)) + 1 : static_cast<std::uint64_t>(units_);
    std::string digits = std::to_string(magnitude);
    if (scale_ > 0)
    {
        // Pads until one digit stands before the point: 5 units at scale 2 become "005", then
        // "0.05".
        if (digits.size() <= static_cast<std::size_t>(scale_))
            digits.insert(0, static_cast<std::size_t>(scale_) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(scale_), ".");
    }
    return units_ < 0 ? "-" + digits : digits;
}

double Decimal::ToDouble() const
{
    return std::strtod(ToString().c_str(), nullptr);
}

std::optional<std::int64_t> Decimal::TimesTruncated(std::int64_t factor) const
{
    auto scaled = Multiply(units_, factor);
    if (!scaled)
        return std::nullopt;
    // Integer division cuts toward zero, also below it: -2.345 x 100 is -234500 / 1000 = -234.
    return *scaled / Pow10(scale_);
}

std::optional<Decimal> Decimal::Plus(const Decimal& other) const
{
    auto aligned = Aligned(units_, scale_, other.units_, other.scale_);
    std::int64_t sum = 0;
    if (!aligned || __builtin_add_overflow(aligned->first, aligned->second, &sum))
        return std::nullopt;
    return Decimal(sum, scale_ > other.scale_ ? scale_ : other.scale_);
}

int Decimal::Compare(const Decimal& a, const Decimal& b)
{
    if (auto aligned = Aligned(a.units_, a.scale_, b.units_, b.scale_))
        return aligned->first < aligned->second ? -1 : (aligned->first > aligned->second ? 1 : 0);
    // Too far apart to align exactly: the sign or the magnitude decides.
    const double x = a.ToDouble(), y = b.ToDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace Engine
