/*
 * Tests points against shapes and finds their world boxes. Hit tests bring the world point into
 * local space, where the shape is unrotated and unscaled, while bounds go the other way and map
 * local corners to the world.
 */
#include "platform/input/Collider2D.h"

#include "platform/engine/Transform.h"

#include <cmath>

namespace Engine
{
namespace
{

Bounds WorldBox(const Transform& transform, Vector2 centre, Vector2 half)
{
    // All four corners are needed because rotation can make any of them the extreme: a unit box
    // turned by 45 degrees spans about 1.41 on each axis.
    const Vector3 corners[4] = {transform.TransformPoint({centre.x - half.x, centre.y - half.y, 0.0f}),
                                transform.TransformPoint({centre.x - half.x, centre.y + half.y, 0.0f}),
                                transform.TransformPoint({centre.x + half.x, centre.y + half.y, 0.0f}),
                                transform.TransformPoint({centre.x + half.x, centre.y - half.y, 0.0f})};
    // Starts at a real corner, so the box does not take in the world origin by accident.
    Bounds box(corners[0], Vector3::zero());
    for (const Vector3& corner : corners)
        box.Encapsulate(corner);
    return box;
}

} // namespace

bool Collider2D::OverlapPoint(Vector2 world) const
{
    const Transform& placement = transform();
    const Vector3 local = placement.InverseTransformPoint({world.x, world.y, placement.position().z});
    // The offset is in local units, so it is subtracted only after the inverse transform.
    return ContainsLocal(Vector2{local.x, local.y} - offset_);
}

bool BoxCollider2D::ContainsLocal(Vector2 local) const
{
    return std::abs(local.x) <= size_.x * 0.5f && std::abs(local.y) <= size_.y * 0.5f;
}

Bounds BoxCollider2D::bounds() const
{
    return WorldBox(transform(), offset(), size_ * 0.5f);
}

bool CircleCollider2D::ContainsLocal(Vector2 local) const
{
    // Comparing squares avoids a root; points on the edge count as inside.
    return local.x * local.x + local.y * local.y <= radius_ * radius_;
}

Bounds CircleCollider2D::bounds() const
{
    return WorldBox(transform(), offset(), {radius_, radius_});
}

} // namespace Engine
