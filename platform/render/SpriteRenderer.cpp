/*
 * Places a sprite's local rectangle in the world through the object's transform, and derives the
 * renderer's bounds from the four resulting corners.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Transform.h"

#include <algorithm>

namespace Engine
{

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const
{
    const Transform& placement = transform();
    if (!sprite_)
    {
        const Vector3 at = placement.position();
        return {at, at, at, at};
    }
    const Bounds local = sprite_->bounds();
    Vector3 lo = local.min();
    Vector3 hi = local.max();
    // Flipping mirrors the picture about the pivot.
    if (flipX_)
        std::swap(lo.x, hi.x), lo.x = -lo.x, hi.x = -hi.x;
    // Swapping as well as negating keeps lo below hi: -0.2 to 0.8 becomes -0.8 to 0.2, so the
    // corner order below still holds.
    if (flipY_)
        std::swap(lo.y, hi.y), lo.y = -lo.y, hi.y = -hi.y;
    return {placement.TransformPoint({lo.x, lo.y, 0.0f}), placement.TransformPoint({lo.x, hi.y, 0.0f}),
            placement.TransformPoint({hi.x, hi.y, 0.0f}), placement.TransformPoint({hi.x, lo.y, 0.0f})};
}

Bounds SpriteRenderer::bounds() const
{
    const auto corners = WorldCorners();
    // Starts at a real corner, since a box begun at the origin would stretch to include it.
    Bounds box(corners[0], Vector3::zero());
    for (const Vector3& corner : corners)
        box.Encapsulate(corner);
    return box;
}

} // namespace Engine
