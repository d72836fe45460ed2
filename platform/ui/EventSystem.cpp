/*
 * Turns queued pointer presses, moves and releases into handler calls on scene objects, and into
 * touches and finger events for code that polls or listens. Input only joins a queue until the
 * frame's Input phase, when Process replays it in order. A press picks the topmost object and
 * fixes who gets the press, the drag and the mouse calls; moves and the release then work on those
 * targets. That memory is kept per pointer id, so several fingers can act at once. The Send calls
 * bypass queue, raycast and memory and reach handlers directly.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Device.h"
#include "platform/engine/FramePhase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Collider2D.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/RectTransform.h"

#include <tuple>

namespace Engine
{
namespace
{

// A component that is no Behaviour has no enabled flag to ask, so its object's activity decides
// alone.
bool Listening(const Component& component)
{
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return behaviour != nullptr ? behaviour->isActiveAndEnabled()
                                : component.gameObject().activeInHierarchy();
}

template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object)
{
    std::vector<Handler*> handlers;
    if (!object.activeInHierarchy())
        return handlers;
    for (Handler* handler : object.GetComponents<Handler>())
        if (const auto* component = dynamic_cast<const Component*>(handler);
            component && Listening(*component))
            handlers.push_back(handler);
    return handlers;
}

// The object itself or the nearest parent with an active handler.
template <class Handler>
GameObject* HandlerObject(GameObject* start)
{
    // Each handler type is searched for on its own, so one press can have several targets: a
    // button inside a scroll view may take the press while the scroll view takes the drag.
    for (GameObject* object = start; object != nullptr;)
    {
        if (!HandlersOn<Handler>(*object).empty())
            return object;
        Transform* parent = object->transform().parent();
        object = parent != nullptr ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

} // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime)
{
    // Handlers therefore run in this phase, not inside the PointerDown, PointerMove or PointerUp
    // call that brought the input.
    frame_ = runtime.AddFrameCallback(FramePhase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() = default;

void EventSystem::PointerDown(int pointerId, Vector2 screen)
{
    queue_.push_back({Kind::Down, pointerId, screen});
}

void EventSystem::PointerMove(int pointerId, Vector2 screen)
{
    queue_.push_back({Kind::Move, pointerId, screen});
}

void EventSystem::PointerUp(int pointerId, Vector2 screen)
{
    queue_.push_back({Kind::Up, pointerId, screen});
}

// Calls every listening handler on the target itself, without going to its parents; callers find
// the right object first. The result says whether there was a handler, even if it threw. A null
// target counts as none.
template <class Handler, class Call>
static bool Execute(Runtime& runtime, GameObject* target, Call call)
{
    if (target == nullptr)
        return false;
    // The list is made before the first call, so what one handler switches off does not change who
    // is called in this round.
    const auto handlers = HandlersOn<Handler>(*target);
    for (Handler* handler : handlers)
    {
        try
        {
            call(*handler);
        }
        catch (...)
        {
            // One failing handler is reported and the others still get the event.
            runtime.ReportException(std::current_exception());
        }
    }
    return !handlers.empty();
}

std::optional<PointerHit> EventSystem::RaycastTopmost(Vector2 screen) const
{
    // UI wins over any collider, whatever the sorting. Its world position is simply the screen
    // point.
    if (auto ui = UI::Raycaster::Raycast(runtime_.scenes(), screen))
        return PointerHit{Ref<GameObject>(ui->gameObject), true, Vector3(screen)};
    const Camera* camera = Camera::main(runtime_);
    if (camera == nullptr)
        return std::nullopt;
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const SortingLayers& layers = runtime_.module<Graphics>().sortingLayers();
    Collider2D* best = nullptr;
    std::tuple<int, int, float> bestKey{};
    for (Collider2D* collider : runtime_.scenes().FindObjectsOfType<Collider2D>())
    {
        if (!collider->isActiveAndEnabled() || !collider->OverlapPoint({world.x, world.y}))
            continue;
        // On top: the higher sorting layer and order of the object's renderer, then nearer the
        // camera, then later in the hierarchy.
        int layer = 0;
        // A collider without a renderer keeps layer 0 and order 0.
        int order = 0;
        if (const auto* renderer = collider->GetComponent<Renderer>())
        {
            layer = layers.ValueOf(renderer->sortingLayerName());
            order = renderer->sortingOrder();
        }
        // Tuples compare left to right: layer 1 with order 0 beats layer 0 with order 50, and z
        // only settles equal orders. It is negated so that a smaller z ranks higher.
        const std::tuple<int, int, float> key{layer, order, -collider->transform().position().z};
        // With >= the later of two equal colliders wins, so the result depends on the order of the
        // search.
        if (best == nullptr || key >= bestKey)
        {
            best = collider;
            bestKey = key;
        }
    }
    if (best == nullptr)
        return std::nullopt;
    return PointerHit{
        Ref<GameObject>(best->gameObject()), false, {world.x, world.y, best->transform().position().z}};
}

std::optional<Vector2> EventSystem::ScreenPointOf(const GameObject& object) const
{
    if (const auto* rect = object.GetComponent<UI::RectTransform>())
    {
        if (const auto* canvas = object.GetComponentInParent<UI::Canvas>(true))
        {
            const auto corners = rect->GetWorldCorners();
            // Corners 0 and 2 lie opposite each other, so their mean is the centre, wherever the
            // pivot is.
            return canvas->rootCanvas().WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
        }
    }
    // A rectangle with no canvas above it also ends up here and needs a collider or renderer to
    // have a point.
    const Camera* camera = Camera::main(runtime_);
    if (camera == nullptr)
        return std::nullopt;
    Vector3 centre;
    if (const auto* collider = object.GetComponent<Collider2D>())
        centre = collider->bounds().center;
    else if (const auto* renderer = object.GetComponent<Renderer>())
        centre = renderer->bounds().center;
    else
        return std::nullopt;
    const Vector3 screen = camera->WorldToScreenPoint(centre);
    return Vector2{screen.x, screen.y};
}

// Builds the event for a click or press made by code. Nothing is raycast: the target counts as hit
// even if something covers it, and the position is its centre on screen, or zero if it has none.
PointerEventData EventSystem::SyntheticEvent(GameObject& target) const
{
    PointerEventData data;
    data.pointerId = -1;
    data.position = data.pressPosition = ScreenPointOf(target).value_or(Vector2{});
    data.worldPosition = target.transform().position();
    data.pointerPressRaycast = target;
    data.pointerCurrentRaycast = target;
    data.eligibleForClick = true;
    data.clickCount = 1;
    data.clickTime = runtime_.time().unscaledTime();
    return data;
}

bool EventSystem::SendPointerClick(GameObject& target)
{
    PointerEventData data = SyntheticEvent(target);
    // The handler may sit on a parent, while the raycast fields keep naming the object that was
    // asked for.
    GameObject* handler = HandlerObject<IPointerClickHandler>(&target);
    data.pointerPress = handler;
    return Execute<IPointerClickHandler>(runtime_, handler,
                                         [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

bool EventSystem::SendPointerDown(GameObject& target)
{
    PointerEventData data = SyntheticEvent(target);
    GameObject* handler = HandlerObject<IPointerDownHandler>(&target);
    data.pointerPress = handler;
    return Execute<IPointerDownHandler>(runtime_, handler,
                                        [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

bool EventSystem::SendPointerUp(GameObject& target)
{
    PointerEventData data = SyntheticEvent(target);
    GameObject* handler = HandlerObject<IPointerUpHandler>(&target);
    data.pointerPress = handler;
    return Execute<IPointerUpHandler>(runtime_, handler, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
}

bool EventSystem::IsPointerOverUI(Vector2 screen) const
{
    return UI::Raycaster::Raycast(runtime_.scenes(), screen).has_value();
}

bool EventSystem::IsPointerOverUI(int pointerId) const
{
    const auto it = pointers_.find(pointerId);
    // Uses the pointer's last handled position, which stays known after its release; an id that
    // was never pressed gives false.
    return it != pointers_.end() && IsPointerOverUI(it->second.data.position);
}

std::optional<Touch> EventSystem::firstTouch() const
{
    if (touches_.empty())
        return std::nullopt;
    // New touches are added at the end, so the front is the oldest one, which may have ended this
    // frame.
    return touches_.front();
}

void EventSystem::Raise(Event<const Finger&>& event, const Finger& finger)
{
    try
    {
        event.Invoke(finger);
    }
    catch (...)
    {
        runtime_.ReportException(std::current_exception());
    }
}

void EventSystem::UpdateTouch(int pointerId, Vector2 position, Vector2 delta, TouchPhase phase)
{
    for (Touch& touch : touches_)
    {
        // An ended touch is left alone, so a second tap with the same id in one frame gets its own
        // entry.
        if (touch.fingerId == pointerId && touch.phase != TouchPhase::Ended)
        {
            touch.position = position;
            // Several moves in one frame add up: 3 and then 4 pixels are reported as 7.
            touch.deltaPosition = touch.deltaPosition + delta;
            // A press and a release in one frame still report the release.
            if (!(touch.phase == TouchPhase::Began && phase == TouchPhase::Moved))
                touch.phase = phase;
            return;
        }
    }
    touches_.push_back({pointerId, position, delta, phase});
}

void EventSystem::Process()
{
    // Touches that ended last frame go; the others stand still unless they move now.
    std::erase_if(touches_, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : touches_)
    {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = {};
    }
    std::vector<Queued> queued;
    // Input queued by a handler during this loop lands in the emptied queue and waits for the next
    // frame.
    queued.swap(queue_);
    for (const Queued& event : queued)
    {
        switch (event.kind)
        {
        case Kind::Down:
            HandleDown(event.pointerId, event.position);
            break;
        case Kind::Move:
            HandleMove(event.pointerId, event.position);
            break;
        case Kind::Up:
            HandleUp(event.pointerId, event.position);
            break;
        }
    }
    // Comes after the queue, so a pointer pressed this frame already gets its first drag call, and
    // a held one gets a call per frame even when it stands still.
    const double now = runtime_.time().realtimeSinceStartupAsDouble();
    for (auto& [id, pointer] : pointers_)
    {
        if (!pointer.down)
            continue;
        pointer.finger.age = static_cast<float>(now - pointer.pressedAt);
        Execute<IMouseHandler>(runtime_, pointer.mouseTarget.Get(),
                               [](IMouseHandler& h) { h.OnMouseDrag(); });
    }
}

void EventSystem::HandleDown(int pointerId, Vector2 position)
{
    Pointer& pointer = pointers_[pointerId];
    // A second press without a release first ends the old one where it was last seen, so each
    // press handler gets its release.
    if (pointer.down)
        HandleUp(pointerId, pointer.data.position);
    // Saved before the reset below, as the click count needs the previous press.
    const float lastClickTime = pointer.data.clickTime;
    const int lastClickCount = pointer.data.clickCount;
    GameObject* lastPress = pointer.data.pointerPress.Get();
    pointer.data = PointerEventData{};
    PointerEventData& data = pointer.data;
    data.pointerId = pointerId;
    data.position = data.pressPosition = position;
    data.eligibleForClick = true;
    pointer.down = true;
    pointer.pressedAt = runtime_.time().realtimeSinceStartupAsDouble();

    const auto hit = RaycastTopmost(position);
    GameObject* target = hit ? hit->object.Get() : nullptr;
    data.pointerPressRaycast = target;
    data.pointerCurrentRaycast = target;
    data.worldPosition = hit ? hit->worldPosition : Vector3(position);

    GameObject* pressed = HandlerObject<IPointerDownHandler>(target);
    Execute<IPointerDownHandler>(runtime_, pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a press handler the nearest click handler becomes the pressed object, so plain click
    // targets work too.
    if (pressed == nullptr)
        pressed = HandlerObject<IPointerClickHandler>(target);
    const float now = runtime_.time().unscaledTime();
    // Pressing the same object again within 0.3 seconds counts up: a third press 0.2 seconds after
    // a second gives 3. Another object or a longer pause starts again at 1.
    data.clickCount =
        pressed != nullptr && pressed == lastPress && now - lastClickTime < 0.3f ? lastClickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressed;

    GameObject* drag = HandlerObject<IDragHandler>(target);
    data.pointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        runtime_, drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });

    // Mouse calls are for colliders only and go to the hit object itself, not to a parent.
    pointer.mouseTarget = hit && !hit->isUI ? target : nullptr;
    Execute<IMouseHandler>(runtime_, pointer.mouseTarget.Get(), [](IMouseHandler& h) { h.OnMouseDown(); });

    UpdateTouch(pointerId, position, {}, TouchPhase::Began);
    pointer.finger = Finger{};
    pointer.finger.index = pointerId;
    pointer.finger.screenPosition = pointer.finger.startScreenPosition = position;
    pointer.finger.startedOverGui = hit && hit->isUI;
    Raise(fingerDown_, pointer.finger);
}

void EventSystem::HandleMove(int pointerId, Vector2 position)
{
    const auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.down)
        return;
    Pointer& pointer = it->second;
    PointerEventData& data = pointer.data;
    // Must be taken before the position is overwritten.
    data.delta = position - data.position;
    data.position = position;
    if (const auto hit = RaycastTopmost(position))
    {
        data.pointerCurrentRaycast = hit->object;
        data.worldPosition = hit->worldPosition;
    }
    else
    {
        data.pointerCurrentRaycast = nullptr;
    }

    GameObject* drag = data.pointerDrag.Get();
    // Distance is measured from the press, not from the last move, so many small moves add up to a
    // drag.
    if (drag != nullptr && !data.dragging &&
        (!data.useDragThreshold ||
         (position - data.pressPosition).magnitude() >= settings_.pixelDragThreshold))
    {
        Execute<IBeginDragHandler>(runtime_, drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
        // A drag taken by another object (a scroll view under a button) cancels the press.
        if (GameObject* pressed = data.pointerPress.Get(); pressed != drag)
        {
            Execute<IPointerUpHandler>(runtime_, pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            // With no pressed object the release sends no second OnPointerUp, and the next press
            // starts counting clicks at 1.
            data.pointerPress = nullptr;
        }
    }
    // The move that starts a drag is also its first drag step.
    if (data.dragging)
        Execute<IDragHandler>(runtime_, data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });

    UpdateTouch(pointerId, position, data.delta, TouchPhase::Moved);
    pointer.finger.screenPosition = position;
}

void EventSystem::HandleUp(int pointerId, Vector2 position)
{
    const auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.down)
        return;
    Pointer& pointer = it->second;
    PointerEventData& data = pointer.data;
    // The release point is played as a move first, so a drag reaches it and a long jump can still
    // become a drag. This has to happen while the pointer is down, or HandleMove would ignore it.
    if (position != data.position)
        HandleMove(pointerId, position);
    data.delta = {};
    pointer.down = false;

    const auto hit = RaycastTopmost(position);
    GameObject* target = hit ? hit->object.Get() : nullptr;
    data.pointerCurrentRaycast = target;

    GameObject* pressed = data.pointerPress.Get();
    Execute<IPointerUpHandler>(runtime_, pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Released over the object that took the press.
    if (pressed != nullptr && data.eligibleForClick && HandlerObject<IPointerClickHandler>(target) == pressed)
        Execute<IPointerClickHandler>(runtime_, pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        Execute<IEndDragHandler>(runtime_, data.pointerDrag.Get(),
                                 [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    // The drag is cleared but pointerPress is kept, because the next press compares against it for
    // double clicks.
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerDrag = nullptr;

    GameObject* mouse = pointer.mouseTarget.Get();
    Execute<IMouseHandler>(runtime_, mouse, [](IMouseHandler& h) { h.OnMouseUp(); });
    // Sent only when the release is still over the pressed collider with no UI in front.
    if (mouse != nullptr && hit && !hit->isUI && target == mouse)
        Execute<IMouseHandler>(runtime_, mouse, [](IMouseHandler& h) { h.OnMouseUpAsButton(); });
    pointer.mouseTarget = nullptr;

    UpdateTouch(pointerId, position, {}, TouchPhase::Ended);
    Finger& finger = pointer.finger;
    finger.screenPosition = position;
    finger.age = static_cast<float>(runtime_.time().realtimeSinceStartupAsDouble() - pointer.pressedAt);
    Raise(fingerUp_, finger);
    const float dpi = runtime_.device().dpi();
    // Converts pixels to the reference density: on a screen twice as dense, 200 pixels count as
    // 100. An unknown dpi of zero leaves pixels as they are.
    const float scale = dpi > 0.0f ? settings_.referenceDpi / dpi : 1.0f;
    // A swipe has to be both quick and long enough, and is raised after the finger's up event.
    if (finger.age <= settings_.swipeSeconds &&
        finger.swipeScreenDelta().magnitude() * scale >= settings_.swipeThreshold)
        Raise(fingerSwipe_, finger);
}

} // namespace Engine
