/*
 * Checks meshes by what they cover, not by their exact triangles: total area, vertex bounds and
 * texture coordinates. The expected values follow from the quad's corners, so the triangulation
 * can change without touching the tests.
 */
#include "platform/window/QuadMesher.h"

#include "platform/window/Shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

// Sums half the cross product of each triangle's edges. The absolute value ignores winding and
// lets overlapping triangles add up, so fill wedges that covered the same pixels twice would show
// as too much area.
float Area(const Mesh& mesh)
{
    float total = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    {
        const Vector2 a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])].position;
        const Vector2 b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])].position;
        const Vector2 c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])].position;
        total += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0f;
    }
    return total;
}

// A 100 x 50 quad with its lower-left corner at (10, 20).
constexpr std::array<Vector2, 4> Quad{{{10.0f, 20.0f}, {10.0f, 70.0f}, {110.0f, 70.0f}, {110.0f, 20.0f}}};

struct FillCase
{
    const char* name;
    float amount;
    int method;
    int origin;
    // In target pixels squared; the whole quad has 5000.
    float area;
    // Every vertex lies within these target bounds.
    Rect bounds;
};

TEST(QuadMesherTest, FilledImagesShowTheirShareOnly)
{
    // Each area is the amount times 5000. From the right, 0.3 starts at x = 10 + 0.7 * 100 = 80;
    // the top half starts at y = 20 + 25 = 45. Method 4 takes the radial branch, where 0.625 is
    // two quarters plus the half of the lower-left quarter next to the bottom.
    const FillCase cases[] = {
        {"whole", 1.0f, 0, 0, 5000.0f, {10.0f, 20.0f, 100.0f, 50.0f}},
        {"from the left", 0.3f, 0, 0, 1500.0f, {10.0f, 20.0f, 30.0f, 50.0f}},
        {"from the right", 0.3f, 0, 1, 1500.0f, {80.0f, 20.0f, 30.0f, 50.0f}},
        {"from the top", 0.5f, 1, 1, 2500.0f, {10.0f, 45.0f, 100.0f, 25.0f}},
        {"a quarter turn from the top", 0.25f, 4, 0, 1250.0f, {60.0f, 45.0f, 50.0f, 25.0f}},
        {"past half a turn", 0.625f, 4, 0, 3125.0f, {10.0f, 20.0f, 100.0f, 50.0f}},
        {"nothing", 0.0f, 4, 0, 0.0f, {10.0f, 20.0f, 100.0f, 50.0f}},
    };
    for (const FillCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        QuadMesher(Quad, c.amount, c.method, c.origin)
            .Add(mesh, ShapeOutline(Shape::Rectangle), {0.0f, 0.0f, 1.0f, 1.0f}, Color::white());
        EXPECT_NEAR(Area(mesh), c.area, 0.5f);
        for (const MeshVertex& vertex : mesh.vertices)
        {
            // The slack absorbs float rounding at clipped edges, where the sines and cosines of
            // the wedges are not exact.
            EXPECT_GE(vertex.position.x, c.bounds.xMin() - 1e-3f);
            EXPECT_LE(vertex.position.x, c.bounds.xMax() + 1e-3f);
            EXPECT_GE(vertex.position.y, c.bounds.yMin() - 1e-3f);
            EXPECT_LE(vertex.position.y, c.bounds.yMax() + 1e-3f);
        }
    }
}

TEST(QuadMesherTest, ShapesFollowATurnedQuadAndTheirArea)
{
    // Turned a quarter: the quad's bottom edge runs up the target.
    const std::array<Vector2, 4> turned{{{50.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 100.0f}, {50.0f, 100.0f}}};
    const QuadMesher mesher(turned);
    // The bottom edge runs from (50, 0) to (50, 100), so the width is 100 although it points up
    // the target; the left edge gives 50.
    EXPECT_EQ(mesher.size(), (Vector2{100.0f, 50.0f}));
    EXPECT_EQ(mesher.ToTarget({1.0f, 0.0f}), (Vector2{50.0f, 100.0f}));
    Mesh mesh;
    // A circle over the quad's right half: an ellipse of 50 x 50 pixels.
    mesher.Add(mesh, ShapeOutline(Shape::Circle), {0.5f, 0.0f, 0.5f, 1.0f}, Color::red());
    // About 1963 square pixels. The outline has straight edges, so the tolerance leaves room for
    // its difference from a true ellipse.
    EXPECT_NEAR(Area(mesh), std::numbers::pi_v<float> * 25.0f * 25.0f, 40.0f);
    // The right half of the unit square starts halfway along the bottom edge, which is y = 50
    // here.
    for (const MeshVertex& vertex : mesh.vertices)
        EXPECT_GE(vertex.position.y, 50.0f - 1e-3f);
}

TEST(QuadMesherTest, TexturesSpanTheirAreaTopRowFirst)
{
    Mesh mesh;
    const Rect area{0.25f, 0.25f, 0.5f, 0.5f};
    // The same rectangle places the shape and the texture, so the coordinates must run over the
    // full 0 to 1 although the shape covers a quarter of the quad. In pixels it is 50 x 25, the
    // divisors used below.
    QuadMesher(Quad).Add(mesh, ShapeOutline(Shape::Rectangle), area, Color::white(), 0.0f, area);
    ASSERT_FALSE(mesh.empty());
    for (const MeshVertex& vertex : mesh.vertices)
    {
        // The area's upper-left corner (35, 57.5) shows the texture's first pixel.
        const Vector2 expected{(vertex.position.x - 35.0f) / 50.0f, (57.5f - vertex.position.y) / 25.0f};
        EXPECT_NEAR(vertex.uv.x, expected.x, 1e-4f);
        EXPECT_NEAR(vertex.uv.y, expected.y, 1e-4f);
    }
}

TEST(QuadMesherTest, TextureCoordinatesStayInsideTheTexture)
{
    // Areas at awkward fractions, as texts placed in a sprite's label area get them: rounding
    // must not carry a corner past the texture's edge, which SDL refuses.
    int checked = 0;
    // Stops short of 0 and 400, where one side of the block would be zero.
    for (int i = 1; i < 400; ++i)
    {
        const float width = 0.8f * static_cast<float>(i) / 400.0f;
        const float height = 0.3f * static_cast<float>(400 - i) / 400.0f;
        // Centred in the area from (0.1, 0.3) sized 0.8 x 0.3: i = 100 gives a block of 0.2 x
        // 0.225 at (0.4, 0.3375).
        const Rect block{0.1f + (0.8f - width) / 2.0f, 0.3f + (0.3f - height) / 2.0f, width, height};
        Mesh mesh;
        QuadMesher(Quad).Add(mesh, ShapeOutline(Shape::Rectangle), block, Color::white(), 0.0f, block);
        for (const MeshVertex& vertex : mesh.vertices)
        {
            // No tolerance here: even the smallest step outside counts as a failure, and the
            // message names the block that caused it.
            ASSERT_GE(vertex.uv.x, 0.0f) << i;
            ASSERT_LE(vertex.uv.x, 1.0f) << i;
            ASSERT_GE(vertex.uv.y, 0.0f) << i;
            ASSERT_LE(vertex.uv.y, 1.0f) << i;
            ++checked;
        }
    }
    // Empty meshes would pass the loop without a single check, so at least one vertex must have
    // been seen.
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace Engine
