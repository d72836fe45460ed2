#pragma once

namespace Engine
{

struct PointerEventData;

// The interfaces a component implements to receive pointer events from the event system. An
// event goes to the topmost object under the pointer (UI before scene colliders), or to the
// nearest parent that handles it; every active, enabled handler component on that object gets
// it, in component order.
class IPointerDownHandler
{
public:
    virtual void OnPointerDown(PointerEventData& event) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler
{
public:
    // To the object that handled the press, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& event) = 0;

protected:
    ~IPointerUpHandler() = default;
};

class IPointerClickHandler
{
public:
    // A press and a release over the same object, without a drag in between.
    virtual void OnPointerClick(PointerEventData& event) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IInitializePotentialDragHandler
{
public:
    // On press, to the object that would handle a drag.
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;

protected:
    ~IInitializePotentialDragHandler() = default;
};

class IBeginDragHandler
{
public:
    virtual void OnBeginDrag(PointerEventData& event) = 0;

protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler
{
public:
    virtual void OnDrag(PointerEventData& event) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler
{
public:
    virtual void OnEndDrag(PointerEventData& event) = 0;

protected:
    ~IEndDragHandler() = default;
};

// The engine's mouse callbacks on scene objects with a 2-D collider: down on the collider, up
// (wherever released), every frame while held, and up over the same collider ("as a button").
class IMouseHandler
{
public:
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUpAsButton() {}

protected:
    ~IMouseHandler() = default;
};

} // namespace Engine
