/*
 * Turns a running time into a sweep position that starts again each period.
 */
#include "platform/render/ShineEffect.h"

#include <cmath>

namespace Engine
{

float ShineEffect::SweepAt(double seconds)
{
    // At 2.0 seconds the remainder is 0.4 of 1.6 seconds, giving 0.25.
    const double phase = std::fmod(seconds, static_cast<double>(Period)) / Period;
    return static_cast<float>(phase);
}

} // namespace Engine
