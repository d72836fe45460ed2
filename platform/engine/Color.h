/*
 * Two colour types that convert into each other: floats for arithmetic and bytes for storage.
 * Going from bytes to floats is implicit, while the way back must be written out because it clamps
 * and rounds.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine
{

// Declared ahead because a Color constructor takes it by value; that constructor is defined at the
// end of the header, where Color32 is complete.
struct Color32;

// A colour with float channels in [0, 1] (values outside are kept, as tweens overshoot).
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(Color32 c);

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The constants are 235/255 and 4/255, so this differs from the "yellow" that FromHtml knows,
    // which is {255, 255, 0}.
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // t is not limited: going from 0 to 1 with t = 1.2 gives 1.2. Values leave the range here and
    // are clamped only on conversion to Color32.
    static constexpr Color LerpUnclamped(Color from, Color to, float t)
    {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too, so white() * 0.5f is half transparent as well as grey; use WithAlpha to
    // set the alpha afterwards.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Compares the floats exactly, so colours that differ by a rounding error are unequal.
    constexpr bool operator==(const Color&) const = default;

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...), any case.
    static std::optional<Color> FromHtml(std::string_view text);
};

// A colour with 8-bit channels, as textures store them.
struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_)
    {
    }
    constexpr explicit Color32(Color c) : r(Channel(c.r)), g(Channel(c.g)), b(Channel(c.b)), a(Channel(c.a))
    {
    }
    constexpr bool operator==(const Color32&) const = default;

private:
    static constexpr std::uint8_t Channel(float value)
    {
        const float clamped = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
        // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 128, and 1.0 gives
        // 255.5, which is cut to 255. Without the clamp, larger values would not fit the byte.
        return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    }
};

// Dividing by 255 maps 255 to exactly 1, and converting the result back gives the same byte.
constexpr Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

} // namespace Engine
