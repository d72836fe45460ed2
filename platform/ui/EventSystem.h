#pragma once

#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/Touch.h"

#include <map>
#include <optional>
#include <vector>

namespace Engine
{

class Collider2D;
class GameObject;
class Runtime;

// What a screen point hits: the topmost UI raycast target, or else the topmost 2-D collider seen
// through the main camera.
struct PointerHit
{
    Ref<GameObject> object;
    bool isUI = false;
    Vector3 worldPosition;
};

// Pointer input of a runtime. The front end (or a test driver) reports presses, moves and
// releases in screen pixels; they are handled in order in the frame's input phase:
// - pointer events go to the topmost object under the point and its handlers (PointerHandlers);
//   a click needs the release over the object that took the press, and no drag in between;
// - objects with a collider get the mouse callbacks;
// - the touches of the frame are kept for polling, and the gesture events (finger up, swipe)
//   are raised, whatever the fingers touched.
class EventSystem
{
public:
    using Inject = Di::Deps<Runtime&>;

    struct Settings
    {
        // Pixels a pointer moves before a drag begins.
        float pixelDragThreshold = 10.0f;
        // A release is a swipe when the finger moved at least this far (in pixels at the
        // reference density) within the swipe time.
        float swipeThreshold = 100.0f;
        float swipeSeconds = 0.2f;
        float referenceDpi = 200.0f;
    };

    explicit EventSystem(Runtime& runtime);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    ~EventSystem();

    Settings& settings() { return settings_; }

    // Front end input, handled in the next input phase.
    void PointerDown(int pointerId, Vector2 screen);
    void PointerMove(int pointerId, Vector2 screen);
    void PointerUp(int pointerId, Vector2 screen);
    // Handles what was reported; the input phase calls it.
    void Process();

    // Synthetic events straight to an object (the automated test's presses), as a tap delivers
    // them: the handlers of the object or of its nearest handling parent run at once with a fresh
    // pointer event at the object's screen point. False when nothing on the way handles it.
    bool SendPointerClick(GameObject& target);
    bool SendPointerDown(GameObject& target);
    bool SendPointerUp(GameObject& target);

    // Where an object shows on the screen: a UI object's rectangle centre, else the centre of its
    // collider's or renderer's bounds through the main camera.
    std::optional<Vector2> ScreenPointOf(const GameObject& object) const;

    std::optional<PointerHit> RaycastTopmost(Vector2 screen) const;
    bool IsPointerOverUI(Vector2 screen) const;
    // For a pointer that is down (or was released this frame); false for one the system does
    // not know.
    bool IsPointerOverUI(int pointerId) const;

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The first touch of this frame, if any.
    std::optional<Touch> firstTouch() const;

    Sink<const Finger&> fingerDown() { return fingerDown_; }
    Sink<const Finger&> fingerUp() { return fingerUp_; }
    Sink<const Finger&> fingerSwipe() { return fingerSwipe_; }

    // The developer's key of the window (F12), which opens the developer menu where there is one.
    Sink<> developerKey() { return developerKey_; }
    void DeveloperKey() { developerKey_.Invoke(); }

private:
    enum class Kind
    {
        Down,
        Move,
        Up,
    };

    struct Queued
    {
        Kind kind;
        int pointerId;
        Vector2 position;
    };

    struct Pointer
    {
        PointerEventData data;
        Ref<GameObject> mouseTarget;
        Finger finger;
        double pressedAt = 0.0;
        bool down = false;
    };

    void HandleDown(int pointerId, Vector2 position);
    void HandleMove(int pointerId, Vector2 position);
    void HandleUp(int pointerId, Vector2 position);
    void UpdateTouch(int pointerId, Vector2 position, Vector2 delta, TouchPhase phase);
    void Raise(Event<const Finger&>& event, const Finger& finger);
    PointerEventData SyntheticEvent(GameObject& target) const;

    Runtime& runtime_;
    Settings settings_;
    std::vector<Queued> queue_;
    std::map<int, Pointer> pointers_;
    std::vector<Touch> touches_;
    Event<const Finger&> fingerDown_;
    Event<const Finger&> fingerUp_;
    Event<const Finger&> fingerSwipe_;
    Event<> developerKey_;
    ScopedConnection frame_;
};

} // namespace Engine
