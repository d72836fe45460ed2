/*
 * Provides a small value type for 2-D arithmetic. Operators return new values and the compound
 * forms are built on them, so a change to + or - also reaches += and -=.
 */
#pragma once

#include <cmath>

namespace Engine
{

// A 2-D point or offset in screen or world units.
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    // The scalar stands on the right only; there is no form for a scalar times a vector.
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares the floats exactly, without tolerance, so results of rounding may differ from the
    // value expected.
    constexpr bool operator==(const Vector2&) const = default;
};

} // namespace Engine
