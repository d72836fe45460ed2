#include "platform/window/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

float Cross(Vector2 a, Vector2 b, Vector2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float ShoelaceArea(const std::vector<Vector2>& outline)
{
    float twice = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0f;
}

TEST(ShapeTest, EveryOutlineFillsFromItsCentreWithoutFolding)
{
    // The renderer fans each outline from the centre: a fold would paint outside the shape or
    // twice over it. Such a fan covers the outline's own area exactly when no triangle turns back.
    for (int value = 0; value <= static_cast<int>(Shape::Basket); ++value)
    {
        const auto shape = static_cast<Shape>(value);
        const auto outline = ShapeOutline(shape);
        SCOPED_TRACE(value);
        ASSERT_GE(outline.size(), 3u);
        float fan = 0.0f;
        for (std::size_t i = 0; i < outline.size(); ++i)
        {
            const Vector2 a = outline[i];
            const Vector2 b = outline[(i + 1) % outline.size()];
            EXPECT_GE(a.x, -1e-4f);
            EXPECT_LE(a.x, 1.0f + 1e-4f);
            EXPECT_GE(a.y, -1e-4f);
            EXPECT_LE(a.y, 1.0f + 1e-4f);
            const float area = Cross({0.5f, 0.5f}, a, b) / 2.0f;
            EXPECT_GE(area, -1e-6f) << "the fan turns back at point " << i;
            fan += area;
        }
        EXPECT_NEAR(fan, ShoelaceArea(outline), 1e-4f);
        // Big enough to read as a shape in a small tile.
        EXPECT_GT(fan, 0.2f);
    }
}

TEST(ShapeTest, RoundedCornersKeepTheirRadiiAcrossTheSquare)
{
    EXPECT_NEAR(ShoelaceArea(RoundedRectangleOutline(0.0f, 0.0f)), 1.0f, 1e-5f);
    // Radii of a half make an ellipse; the 6-step corners come within a percent of it.
    EXPECT_NEAR(ShoelaceArea(RoundedRectangleOutline(0.5f, 0.5f)), std::numbers::pi_v<float> / 4.0f, 0.01f);
    // Radii beyond a half are held at a half rather than crossing over.
    EXPECT_NEAR(ShoelaceArea(RoundedRectangleOutline(0.9f, 2.0f)), std::numbers::pi_v<float> / 4.0f, 0.01f);
}

} // namespace
} // namespace Engine
