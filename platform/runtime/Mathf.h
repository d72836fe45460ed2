#pragma once

#include <cmath>

// The float helpers that game code reaches for, with the engine's conventions: Lerp clamps its
// parameter, RoundToInt rounds halves to even.
namespace Engine::Mathf
{

constexpr float Clamp(float value, float min, float max)
{
    return value < min ? min : value > max ? max : value;
}
constexpr int Clamp(int value, int min, int max)
{
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline int CeilToInt(float value)
{
    return static_cast<int>(std::ceil(value));
}
inline int FloorToInt(float value)
{
    return static_cast<int>(std::floor(value));
}
inline int RoundToInt(float value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace Engine::Mathf
