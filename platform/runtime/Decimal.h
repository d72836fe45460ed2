#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{

// An exact decimal number for money: a whole number of units of 10^-scale, so 4.99 is 499
// hundredths and never 4.98999... Prices are small, so 18 significant digits are plenty; an
// operation whose result does not fit answers none rather than a wrong amount.
class Decimal
{
public:
    static constexpr int MaxScale = 9;

    constexpr Decimal() = default;
    // units of 10^-scale; scale 0 to MaxScale.
    static std::optional<Decimal> FromUnits(std::int64_t units, int scale);
    static constexpr Decimal FromWhole(std::int64_t whole) { return Decimal(whole, 0); }

    // Plain text as prices are given: an optional sign, digits, optionally a point and up to
    // MaxScale digits ("4.99", "-0.5", "10"). None for anything else.
    static std::optional<Decimal> Parse(std::string_view text);

    std::int64_t units() const { return units_; }
    int scale() const { return scale_; }

    // The shortest text that keeps every written digit ("4.99", "1.10" stays "1.10").
    std::string ToString() const;
    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }

    // The value times factor, cut toward zero to a whole number: 4.99 x 100 is exactly 499.
    std::optional<std::int64_t> TimesTruncated(std::int64_t factor) const;

    std::optional<Decimal> Plus(const Decimal& other) const;

    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

private:
    constexpr Decimal(std::int64_t units, int scale) : units_(units), scale_(static_cast<std::int8_t>(scale)) {}
    static int Compare(const Decimal& a, const Decimal& b);

    std::int64_t units_ = 0;
    std::int8_t scale_ = 0;
};

} // namespace Engine
