#pragma once

#include "platform/engine/Vector2.h"

#include <vector>

namespace Engine
{

// The silhouettes sprites are drawn with, since the game ships no art.
enum class Shape
{
    Rectangle,
    RoundedRectangle,
    Circle,
    Egg,
    Diamond,
    Triangle,
    Pentagon,
    Hexagon,
    Octagon,
    Star,
    Snowflake,
    Sunburst,
    Clover,
    Flower,
    Drop,
    Heart,
    Shield,
    Butterfly,
    Basket,
};

// The outline of a shape in the unit square ((0, 0) lower-left, (1, 1) upper-right),
// counter-clockwise. Every outline is star-shaped around the centre (0.5, 0.5), so a fan of
// triangles from the centre fills it.
std::vector<Vector2> ShapeOutline(Shape shape);

// A rectangle over the unit square with elliptic corners of the given radii (fractions of the
// width and height), so that corners stay round on a stretched quad.
std::vector<Vector2> RoundedRectangleOutline(float radiusX, float radiusY);

} // namespace Engine
