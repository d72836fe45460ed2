/*
 * Builds triangles in the unit square and maps them to the target only when they are emitted. The
 * constructor turns the fill settings into convex regions; Add splits an outline into triangles
 * around its centre and clips each one against every region; Emit writes the surviving pieces with
 * their colour and texture coordinates. Clipping before the mapping lets the fill follow a turned
 * or mirrored quad.
 */
#include "platform/window/QuadMesher.h"

#include "platform/render/DrawItem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

constexpr float Tau = 2.0f * std::numbers::pi_v<float>;

float Dot(Vector2 a, Vector2 b)
{
    return a.x * b.x + a.y * b.y;
}

} // namespace

QuadMesher::QuadMesher(const DrawItem& item)
    : QuadMesher(item.corners, item.fillAmount, item.fillMethod, item.fillOrigin)
{
}

// Corners run lower-left, upper-left, upper-right, lower-right. The mapping uses 0, 1 and 3 only,
// so the quad is taken to be a parallelogram.
QuadMesher::QuadMesher(const std::array<Vector2, 4>& corners, float fillAmount, int fillMethod,
                       int fillOrigin)
    : corners_(corners), size_{(corners[3] - corners[0]).magnitude(), (corners[1] - corners[0]).magnitude()}
{
    // A full quad keeps no regions and skips clipping altogether.
    if (fillAmount >= 1.0f)
        return;
    full_ = false;
    const float amount = std::max(0.0f, fillAmount);
    switch (fillMethod)
    {
    case 0:
        // From the right, 0.3 gives -x <= -0.7, which keeps x >= 0.7.
        regions_.push_back(fillOrigin == 0 ? Region{{{1.0f, 0.0f}, amount}}
                                           : Region{{{-1.0f, 0.0f}, amount - 1.0f}});
        return;
    case 1:
        regions_.push_back(fillOrigin == 0 ? Region{{{0.0f, 1.0f}, amount}}
                                           : Region{{{0.0f, -1.0f}, amount - 1.0f}});
        return;
    default:
        break;
    }
    // Radial: wedges of at most a quarter turn, each the meeting of two half-planes through the
    // centre, clockwise from the top.
    const Vector2 centre{0.5f, 0.5f};
    // Turns run clockwise from the top: 0 points to (0, 1) and 0.25 to (1, 0).
    const auto direction = [](float turn) { return Vector2{std::sin(turn * Tau), std::cos(turn * Tau)}; };
    // Two half-planes can only meet in a convex wedge, so larger fills are split: 0.625 gives 0 to
    // 0.25, 0.25 to 0.5 and 0.5 to 0.625. An amount of 0 adds no region.
    for (float from = 0.0f; from < amount; from += 0.25f)
    {
        const float to = std::min(amount, from + 0.25f);
        const Vector2 start = direction(from);
        const Vector2 end = direction(to);
        // Clockwise of start and counter-clockwise of end.
        const Vector2 first{-start.y, start.x};
        // For the first quarter the normals are (-1, 0) and (0, -1), both with offset -0.5: x >=
        // 0.5 and y >= 0.5, the upper-right quarter.
        const Vector2 second{end.y, -end.x};
        regions_.push_back({{first, Dot(first, centre)}, {second, Dot(second, centre)}});
    }
}

Vector2 QuadMesher::ToTarget(Vector2 unit) const
{
    return corners_[0] + (corners_[3] - corners_[0]) * unit.x + (corners_[1] - corners_[0]) * unit.y;
}

void QuadMesher::Add(Mesh& mesh, const std::vector<Vector2>& outline, Rect area, Color color, float shade,
                     Rect textureArea) const
{
    // Partial with no regions means nothing is filled, and fewer than three points enclose no
    // area.
    if (outline.size() < 3 || (!full_ && regions_.empty()))
        return;
    const auto place = [&area](Vector2 p) {
        return Vector2{area.x + p.x * area.width, area.y + p.y * area.height};
    };
    const Vector2 centre = place({0.5f, 0.5f});
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        // Triangles from the centre are convex even where the outline is not, as the clipping
        // requires.
        const std::vector<Vector2> fan{centre, place(outline[i]), place(outline[(i + 1) % outline.size()])};
        if (full_)
        {
            Emit(mesh, fan, area, color, shade, textureArea);
            continue;
        }
        for (const Region& region : regions_)
        {
            std::vector<Vector2> piece = fan;
            for (const HalfPlane& plane : region)
            {
                // One pass of Sutherland-Hodgman: the piece stays convex.
                std::vector<Vector2> kept;
                for (std::size_t k = 0; k < piece.size(); ++k)
                {
                    const Vector2 a = piece[k];
                    const Vector2 b = piece[(k + 1) % piece.size()];
                    const float da = Dot(plane.normal, a) - plane.offset;
                    const float db = Dot(plane.normal, b) - plane.offset;
                    // Points on the line are kept here, so the crossing test below uses strict
                    // signs; otherwise such a corner would be added twice.
                    if (da <= 0.0f)
                        kept.push_back(a);
                    // The distances have opposite signs, so the divisor is never zero: da = -0.2
                    // and db = 0.3 put the cut 0.4 of the way from a to b.
                    if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f))
                        kept.push_back(a + (b - a) * (da / (da - db)));
                }
                piece = std::move(kept);
                if (piece.size() < 3)
                    break;
            }
            if (piece.size() >= 3)
                Emit(mesh, piece, area, color, shade, textureArea);
        }
    }
}

void QuadMesher::Emit(Mesh& mesh, const std::vector<Vector2>& polygon, Rect area, Color color, float shade,
                      Rect textureArea) const
{
    // The mesh may already hold earlier shapes, so indices count from its current end.
    const int base = static_cast<int>(mesh.vertices.size());
    for (const Vector2& unit : polygon)
    {
        Color tint = color;
        if (shade != 0.0f && area.height > 0.0f)
        {
            // With shade 0.4 the light is 1.2 at the area's top, 1 in its middle and 0.8 at its
            // bottom; alpha is left alone.
            const float light = 1.0f + shade * ((unit.y - area.y) / area.height - 0.5f);
            tint = {std::clamp(color.r * light, 0.0f, 1.0f), std::clamp(color.g * light, 0.0f, 1.0f),
                    std::clamp(color.b * light, 0.0f, 1.0f), color.a};
        }
        // Held to the texture: a rounding step past its edge makes SDL refuse the whole batch.
        const Vector2 uv{textureArea.width != 0.0f
                             ? std::clamp((unit.x - textureArea.x) / textureArea.width, 0.0f, 1.0f)
                             : 0.0f,
                         textureArea.height != 0.0f
                             ? std::clamp(1.0f - (unit.y - textureArea.y) / textureArea.height, 0.0f, 1.0f)
                             : 0.0f};
        mesh.vertices.push_back({ToTarget(unit), tint, uv});
    }
    // A fan around the first corner, valid because the polygon is convex: five corners give (0, 1,
    // 2), (0, 2, 3) and (0, 3, 4).
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
    {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + i);
        mesh.indices.push_back(base + i + 1);
    }
}

} // namespace Engine
