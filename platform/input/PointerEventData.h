#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Engine
{

// What a pointer (a finger, or the mouse) is doing, as handlers see it. The event system keeps
// one per pointer from press to release.
struct PointerEventData
{
    int pointerId = 0;
    // Screen pixels from the lower-left corner.
    Vector2 position;
    // Since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // The world point under the pointer on the object it hit.
    Vector3 worldPosition;
    // What the press hit, and the objects handling the press and the drag.
    Ref<GameObject> pointerPressRaycast;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    // The topmost object under the pointer now.
    Ref<GameObject> pointerCurrentRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    // Drags begin once the pointer has moved this far (a handler may turn it off on press).
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.0f;
    // Set by a handler that has dealt with the event.
    bool used = false;
    void Use() { used = true; }
};

} // namespace Engine
