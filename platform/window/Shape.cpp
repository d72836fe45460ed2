/*
 * Turns a shape's name into a list of points that the caller joins up, last point back to first.
 * ShapeOutline picks the case: straight-edged shapes with uneven sides are written out as corners,
 * regular polygons and stars come from Pointed, curves given by a radius from Polar, and the rest
 * from formulas of their own. Points are computed around the centre and emitted with growing
 * angle, which gives the counter-clockwise order. Nothing is kept between calls, so each one
 * builds a fresh vector.
 */
#include "platform/window/Shape.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace Engine
{
namespace
{

constexpr float Pi = std::numbers::pi_v<float>;
constexpr Vector2 Centre{0.5f, 0.5f};

// A closed curve by its radius at each angle (from the +x axis, counter-clockwise).
std::vector<Vector2> Polar(int points, const std::function<float(float)>& radius)
{
    std::vector<Vector2> outline;
    outline.reserve(static_cast<std::size_t>(points));
    // Stops one step short of the full turn, so the first point isn't repeated at the end.
    for (int i = 0; i < points; ++i)
    {
        const float angle = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(points);
        const float r = radius(angle);
        outline.push_back(Centre + Vector2{std::cos(angle), std::sin(angle)} * r);
    }
    return outline;
}

// A regular polygon or star with a point at the top; inner 0 makes a plain polygon.
std::vector<Vector2> Pointed(int tips, float outer, float inner)
{
    // A star alternates outer and inner corners, so it needs two per tip: 5 tips with inner 0.22
    // give 10 corners, 36 degrees apart, the odd ones at 0.22.
    const int corners = inner > 0.0f ? tips * 2 : tips;
    std::vector<Vector2> outline;
    for (int i = 0; i < corners; ++i)
    {
        // Starting at a quarter turn puts corner 0 at the top. Four tips of radius 0.5 give (0.5,
        // 1), (0, 0.5), (0.5, 0) and (1, 0.5).
        const float angle = Pi / 2.0f + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(corners);
        const float r = inner > 0.0f && i % 2 == 1 ? inner : outer;
        outline.push_back(Centre + Vector2{std::cos(angle), std::sin(angle)} * r);
    }
    return outline;
}

std::vector<Vector2> Heart()
{
    // The classic heart curve, scaled into the square; its notch stays above the centre.
    std::vector<Vector2> outline;
    constexpr int points = 48;
    for (int i = 0; i < points; ++i)
    {
        const float t = 2.0f * Pi * static_cast<float>(i) / points;
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) - 2.0f * std::cos(3.0f * t) - std::cos(4.0f * t);
        // The curve runs clockwise as t grows, so x is subtracted to turn it counter-clockwise. At
        // t = 0, y is 13 - 5 - 2 - 1 = 5, which puts the notch at 0.56 + 5/34 = 0.71; at half a
        // turn y is -17 and the point lies at 0.06.
        outline.push_back({0.5f - x / 34.0f, 0.56f + y / 34.0f});
    }
    return outline;
}

std::vector<Vector2> Drop()
{
    // A round bottom and a point at the top, joined by the circle's tangents.
    std::vector<Vector2> outline;
    const Vector2 middle{0.5f, 0.38f};
    constexpr float radius = 0.36f;
    const Vector2 tip{0.5f, 0.98f};
    // The angle at the circle's middle between the tip and a tangent point: acos(0.36 / 0.6) is
    // about 53 degrees. The arc therefore runs from 143 to 397 degrees, round the bottom, and the
    // tip closes it with two straight edges.
    const float reach = std::acos(radius / (tip.y - middle.y));
    const float from = Pi / 2.0f + reach;
    const float to = Pi / 2.0f - reach + 2.0f * Pi;
    constexpr int steps = 28;
    for (int i = 0; i <= steps; ++i)
    {
        const float angle = from + (to - from) * static_cast<float>(i) / steps;
        outline.push_back(middle + Vector2{std::cos(angle), std::sin(angle)} * radius);
    }
    outline.push_back(tip);
    return outline;
}

} // namespace

std::vector<Vector2> ShapeOutline(Shape shape)
{
    switch (shape)
    {
    case Shape::Rectangle:
        return {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    case Shape::RoundedRectangle:
        return RoundedRectangleOutline(0.18f, 0.18f);
    case Shape::Circle:
        return Polar(40, [](float) { return 0.5f; });
    case Shape::Egg:
    {
        // Narrower at the top, like an egg standing up.
        std::vector<Vector2> outline;
        for (int i = 0; i < 40; ++i)
        {
            const float t = 2.0f * Pi * static_cast<float>(i) / 40.0f;
            const float s = std::sin(t);
            // The half-width shrinks above the middle and grows below it: 30 degrees up it is 0.42
            // * 0.87 * 0.91 = 0.33, 30 degrees down 0.40.
            outline.push_back({0.5f + 0.42f * std::cos(t) * (1.0f - 0.18f * s), 0.5f + 0.49f * s});
        }
        return outline;
    }
    case Shape::Diamond:
        return Pointed(4, 0.5f, 0.0f);
    case Shape::Triangle:
        return {{0.5f, 0.97f}, {0.04f, 0.12f}, {0.96f, 0.12f}};
    case Shape::Pentagon:
        return Pointed(5, 0.5f, 0.0f);
    case Shape::Hexagon:
        return Pointed(6, 0.5f, 0.0f);
    case Shape::Octagon:
        return Pointed(8, 0.5f, 0.0f);
    case Shape::Star:
        return Pointed(5, 0.5f, 0.22f);
    case Shape::Snowflake:
        return Pointed(6, 0.5f, 0.3f);
    case Shape::Sunburst:
        return Pointed(12, 0.5f, 0.38f);
    case Shape::Clover:
        return Polar(64, [](float a) { return 0.32f + 0.18f * std::abs(std::cos(2.0f * a)); });
    case Shape::Flower:
        return Polar(60, [](float a) { return 0.37f + 0.13f * std::cos(5.0f * (a - Pi / 2.0f)); });
    case Shape::Drop:
        return Drop();
    case Shape::Heart:
        return Heart();
    case Shape::Shield:
        return {{0.5f, 0.02f}, {0.9f, 0.35f}, {0.95f, 0.92f}, {0.5f, 0.98f}, {0.05f, 0.92f}, {0.1f, 0.35f}};
    case Shape::Butterfly:
        // Four wings on the diagonals, the upper pair larger.
        return Polar(64,
                     [](float a)
                     {
                         const float wing = std::abs(std::sin(2.0f * a));
                         // The wing term is zero on both axes, where a quarter of the radius
                         // remains, so the outline never touches the centre. The square root
                         // fattens the wings between.
                         return (std::sin(a) > 0.0f ? 0.5f : 0.38f) * (0.25f + 0.75f * std::sqrt(wing));
                     });
    case Shape::Basket:
        return {{0.22f, 0.08f}, {0.78f, 0.08f}, {0.95f, 0.68f}, {0.05f, 0.68f}};
    }
    // Every enumerator returns above, so this serves values outside the enum; the rectangle case
    // ends the recursion.
    return ShapeOutline(Shape::Rectangle);
}

std::vector<Vector2> RoundedRectangleOutline(float radiusX, float radiusY)
{
    const float rx = std::clamp(radiusX, 0.0f, 0.5f);
    const float ry = std::clamp(radiusY, 0.0f, 0.5f);
    // Centres of the corner arcs, from the upper right counter-clockwise. The order must match the
    // angle below, where corner c covers quarter turn c. A zero radius still yields seven points
    // per corner, all in one place.
    const Vector2 corners[] = {{1.0f - rx, 1.0f - ry}, {rx, 1.0f - ry}, {rx, ry}, {1.0f - rx, ry}};
    std::vector<Vector2> outline;
    constexpr int steps = 6;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= steps; ++i)
        {
            const float angle = Pi / 2.0f * (static_cast<float>(c) + static_cast<float>(i) / steps);
            outline.push_back(corners[c] + Vector2{std::cos(angle) * rx, std::sin(angle) * ry});
        }
    return outline;
}

} // namespace Engine
