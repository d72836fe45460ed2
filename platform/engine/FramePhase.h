#pragma once

namespace Engine
{

// The parts of a frame, in the order they run. Behaviour hooks of a phase run before the
// callbacks registered for it (Runtime::AddFrameCallback); FixedUpdate runs once per fixed step,
// zero or more times a frame.
enum class FramePhase
{
    Input,
    FixedUpdate,
    Update,
    Routines,
    TimersAndTweens,
    LateUpdate,
    MainThreadQueue,
    EndOfFrame,
};

inline constexpr int FramePhaseCount = 8;

} // namespace Engine
