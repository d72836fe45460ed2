#pragma once

#include "platform/engine/Vector2.h"

namespace Engine
{

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
};

// One finger on the screen this frame, as the game polls it.
struct Touch
{
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// A finger as the gesture events report it, from press to release.
struct Finger
{
    int index = 0;
    Vector2 screenPosition;
    Vector2 startScreenPosition;
    // Seconds of real time since the press.
    float age = 0.0f;
    // Whether the press landed on UI.
    bool startedOverGui = false;

    Vector2 swipeScreenDelta() const { return screenPosition - startScreenPosition; }
};

} // namespace Engine
