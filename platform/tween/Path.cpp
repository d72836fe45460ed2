/*
 * Turns a share of a path into a point on it. The constructor stores in ends_ the share at which
 * each stretch ends; Evaluate finds the stretch holding the share, then blends within it, straight
 * or curved.
 */
#include "platform/tween/Path.h"

#include <algorithm>

namespace Tweens
{
namespace
{

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 just shape the bend.
Engine::Vector3 CatmullRom(Engine::Vector3 p0, Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 p3,
                           float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

} // namespace

Path::Path(std::vector<Engine::Vector3> points, PathType type) : points_(std::move(points)), type_(type)
{
    float total = 0.0f;
    for (std::size_t i = 1; i < points_.size(); ++i)
    {
        total += Engine::Vector3::Distance(points_[i - 1], points_[i]);
        ends_.push_back(total);
    }
    // Stretches of length 1 and 3 give ends 0.25 and 1, so share 0.625 lies halfway along the
    // second.
    for (float& end : ends_)
        end = total > 0.0f ? end / total : 1.0f;
    // Points that coincide leave stretches of no length; spread time over stretches evenly then.
    if (total <= 0.0f)
        for (std::size_t i = 0; i < ends_.size(); ++i)
            ends_[i] = static_cast<float>(i + 1) / static_cast<float>(ends_.size());
}

Engine::Vector3 Path::Evaluate(float share) const
{
    if (points_.empty())
        return {};
    if (points_.size() == 1)
        return points_.front();
    std::size_t segment = 0;
    // Stops at the last stretch, so a share above 1 gives t above 1 there.
    while (segment + 1 < ends_.size() && share > ends_[segment])
        ++segment;
    const float begin = segment == 0 ? 0.0f : ends_[segment - 1];
    const float length = ends_[segment] - begin;
    const float t = length > 0.0f ? (share - begin) / length : 1.0f;
    const Engine::Vector3 a = points_[segment];
    const Engine::Vector3 b = points_[segment + 1];
    if (type_ == PathType::Linear)
        return Engine::Vector3::Lerp(a, b, t);
    // An end stretch has no neighbour on one side, so its own end point stands in.
    const Engine::Vector3 before = segment == 0 ? a : points_[segment - 1];
    const Engine::Vector3 after = segment + 2 < points_.size() ? points_[segment + 2] : b;
    return CatmullRom(before, a, b, after, t);
}

} // namespace Tweens
