/*
 * Rounds to whole numbers or to a number of decimals, with ties going to even or away from zero.
 * The public overloads differ only in the limits they pass to two shared templates.
 */
#include "platform/runtime/Math.h"

#include <cmath>
#include <stdexcept>

namespace Engine::Math
{

namespace
{
template <class T>
T RoundWhole(T value, MidpointRounding mode)
{
    if (mode == MidpointRounding::ToEven)
        return std::nearbyint(value); // the default floating-point environment rounds to even
    return std::round(value);
}

template <class T>
T RoundDecimals(T value, int decimals, MidpointRounding mode, int maxDecimals, T limit)
{
    if (decimals < 0 || decimals > maxDecimals)
        throw std::out_of_range("Rounding digits must be between 0 and 15, inclusive.");
    // From these limits on, a value has no fraction bits left, so scaling could only disturb it.
    // Infinities leave here too.
    if (std::fabs(value) >= limit)
        return value;
    T power = 1;
    for (int i = 0; i < decimals; ++i)
        power *= 10;
    // With two decimals 0.125 becomes 12.5, which gives 0.12 to even and 0.13 away from zero.
    value *= power;
    if (mode == MidpointRounding::ToEven)
        value = std::nearbyint(value);
    else
    {
        T whole = 0;
        // The fraction keeps the sign of value, so -12.5 splits into -12 and -0.5 and moves to
        // -13.
        const T fraction = std::modf(value, &whole);
        if (std::fabs(fraction) >= T(0.5))
            whole += fraction < 0 ? T(-1) : T(1);
        value = whole;
    }
    return value / power;
}
} // namespace

double Round(double value, MidpointRounding mode)
{
    return RoundWhole(value, mode);
}
float Round(float value, MidpointRounding mode)
{
    return RoundWhole(value, mode);
}

double Round(double value, int decimals, MidpointRounding mode)
{
    return RoundDecimals(value, decimals, mode, 15, 1e16);
}

float Round(float value, int decimals, MidpointRounding mode)
{
    return RoundDecimals(value, decimals, mode, 6, 1e8f);
}

} // namespace Engine::Math
