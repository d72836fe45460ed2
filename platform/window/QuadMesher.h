#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/window/Mesh.h"

#include <array>
#include <vector>

namespace Engine
{

struct DrawItem;

// Turns shapes laid out in a draw item's unit square into triangles over its quad (which may be
// turned or mirrored): (0, 0) is the quad's lower-left corner, (1, 1) its upper-right. A filled
// image shows only its filled share, as the software rasteriser counts it: horizontal from the
// left (origin 0) or right, vertical from the bottom (origin 0) or top, radial clockwise from the
// top around the centre.
class QuadMesher
{
public:
    QuadMesher(const std::array<Vector2, 4>& corners, float fillAmount = 1.0f, int fillMethod = 0,
               int fillOrigin = 0);
    explicit QuadMesher(const DrawItem& item);

    // The quad's side lengths in pixels: along its bottom and its left edge.
    Vector2 size() const { return size_; }
    // A unit-square point in target pixels.
    Vector2 ToTarget(Vector2 unit) const;

    // Adds the outline (counter-clockwise, star-shaped around its centre, in area's unit square)
    // placed over area. shade > 0 lights the top and darkens the bottom; textureArea is where a
    // texture spans in the quad's unit square.
    void Add(Mesh& mesh, const std::vector<Vector2>& outline, Rect area, Color color, float shade = 0.0f,
             Rect textureArea = {0.0f, 0.0f, 1.0f, 1.0f}) const;

private:
    struct HalfPlane
    {
        // Keeps the points p with dot(normal, p) <= offset.
        Vector2 normal;
        float offset;
    };
    using Region = std::vector<HalfPlane>;

    void Emit(Mesh& mesh, const std::vector<Vector2>& polygon, Rect area, Color color, float shade,
              Rect textureArea) const;

    std::array<Vector2, 4> corners_;
    Vector2 size_;
    bool full_ = true;
    // The filled share as convex regions of the unit square.
    std::vector<Region> regions_;
};

} // namespace Engine
