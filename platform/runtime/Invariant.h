#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number text in the invariant culture: '.' as the decimal point, ',' as the group separator,
// "NaN", "Infinity" and "-Infinity" for the special values. The Try functions answer nothing on
// a text they refuse; the Parse functions throw std::invalid_argument (bad text) or
// std::out_of_range (an integer that does not fit) instead.
namespace Engine::Invariant
{

// Integers: optional white space, an optional sign, decimal digits, optional white space.
std::optional<std::int32_t> TryParseInt32(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);

// Floating point: optional white space, an optional sign, digits with optional group separators
// before the point, an optional fraction, an optional exponent, optional white space; or one of
// the special names (any letter case). Values beyond the range become infinities, tiny ones zero.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

std::string ToString(std::int32_t value);
std::string ToString(std::int64_t value);
std::string ToString(std::uint64_t value);
std::string ToString(bool value); // "True" / "False"
// The shortest text that reads back to the same value: fixed notation while the integer digits
// do not exceed max(9, significant digits) for float (15 for double) and the value is at least
// 0.0001 in magnitude, otherwise "d.dddE+XX" with at least two exponent digits.
std::string ToString(float value);
std::string ToString(double value);

// The shortest round-trip digits of a finite value: value = 0.digits x 10^scale, sign apart.
// Zero has no digits and scale 0. The layouts above are built on it.
struct ShortestDigits
{
    char digits[24];
    int count = 0;
    int scale = 0;
    bool negative = false;
};
ShortestDigits Shortest(float value);
ShortestDigits Shortest(double value);

// Appends the layout described at ToString(float/double) to out; maxIntegerDigits is 9 or 15.
void AppendGeneral(std::string& out, const ShortestDigits& number, int maxIntegerDigits);

} // namespace Engine::Invariant
