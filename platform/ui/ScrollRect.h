#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/UIEvent.h"

namespace Engine::UI
{

class RectTransform;

// A view onto content larger than it: the finger drags the content, which keeps moving after
// release and slows down by the deceleration rate (the share of speed kept per second), and
// springs back (elastic) or stops (clamped) at its edges. It moves in real time, so it scrolls
// while the game is paused too.
class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped,
    };

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    // The visible area; its own rectangle when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

    // Content units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }

    // 0 to 1 along each axis: (0, 0) shows the content's lower-left, (1, 1) its upper-right.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }
    Sink<PointerEventData&> onBeginDrag() { return beginDrag_; }
    Sink<PointerEventData&> onDrag() { return drag_; }
    Sink<PointerEventData&> onEndDrag() { return endDrag_; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    // One step of inertia and springing; LateUpdate runs it with the frame's real delta.
    void Advance(float deltaTime);

protected:
    void LateUpdate() override { Advance(runtimeDelta()); }

private:
    float runtimeDelta() const;
    RectTransform& ViewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    float Normalized(int axis);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Bounds viewBounds_;
    Bounds contentBounds_;
    Bounds previousViewBounds_;
    Bounds previousContentBounds_;
    Vector2 previousPosition_;
    UIEvent<Vector2> onValueChanged_;
    Event<PointerEventData&> beginDrag_;
    Event<PointerEventData&> drag_;
    Event<PointerEventData&> endDrag_;
};

} // namespace Engine::UI
