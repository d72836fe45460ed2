#pragma once

namespace Tweens
{

enum class LoopType
{
    // Every loop plays from the start again.
    Restart,
    // Loops alternate forwards and backwards.
    Yoyo,
};

// Curves through a path's points.
enum class PathType
{
    Linear,
    CatmullRom,
};

} // namespace Tweens
