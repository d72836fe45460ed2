#pragma once

namespace Engine
{

enum class MidpointRounding
{
    ToEven = 0,       // banker's rounding, the default
    AwayFromZero = 1, // 2.5 -> 3, -2.5 -> -3
};

// Rounding as the managed runtime does it: to even by default; with decimals the value is
// scaled by a power of ten, rounded and scaled back (up to 15 decimals for double, 6 for float,
// otherwise std::out_of_range); values too large to carry a fraction come back unchanged.
namespace Math
{
double Round(double value, MidpointRounding mode = MidpointRounding::ToEven);
double Round(double value, int decimals, MidpointRounding mode = MidpointRounding::ToEven);
float Round(float value, MidpointRounding mode = MidpointRounding::ToEven);
float Round(float value, int decimals, MidpointRounding mode = MidpointRounding::ToEven);
} // namespace Math

} // namespace Engine
