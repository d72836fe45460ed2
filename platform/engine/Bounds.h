#pragma once

#include "platform/engine/Vector3.h"

#include <algorithm>

namespace Engine
{

// An axis-aligned box in world or local space, by its centre and full size.
struct Bounds
{
    Vector3 center;
    Vector3 size;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    constexpr Vector3 extents() const { return size * 0.5f; }
    constexpr Vector3 min() const { return center - extents(); }
    constexpr Vector3 max() const { return center + extents(); }

    // In x and y only: the game is 2-D and z orders depth.
    constexpr bool Contains2D(Vector3 point) const
    {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
    }

    constexpr void Encapsulate(Vector3 point)
    {
        const Vector3 lo = min();
        const Vector3 hi = max();
        *this = FromMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
                           {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
    }

    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace Engine
