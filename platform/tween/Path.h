#pragma once

#include "platform/engine/Vector3.h"
#include "platform/tween/LoopType.h"

#include <vector>

namespace Tweens
{

// A path through points, walked at an even speed (each stretch gets the share of the time its
// straight length has of the whole).
class Path
{
public:
    Path() = default;
    Path(std::vector<Engine::Vector3> points, PathType type);

    // share 0 is the first point and 1 the last; beyond them (overshooting eases) it goes on
    // along the end stretches.
    Engine::Vector3 Evaluate(float share) const;

private:
    std::vector<Engine::Vector3> points_;
    std::vector<float> ends_;
    PathType type_ = PathType::Linear;
};

} // namespace Tweens
