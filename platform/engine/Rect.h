/*
 * Stores a corner and a size, and derives the edges, centre and hit test from them on demand.
 */
#pragma once

#include "platform/engine/Vector2.h"

namespace Engine
{

// An axis-aligned rectangle from its lower-left corner, as screen areas are given.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_)
    {
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr bool Contains(Vector2 p) const
    {
        // The lower edges are inside and the upper ones outside: Rect(0, 0, 10, 10) contains (0,
        // 0) but not (10, 5), so rectangles sharing an edge do not both claim it.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Engine
