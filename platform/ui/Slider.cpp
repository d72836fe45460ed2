/*
 * Keeps a value within a range and mirrors it in the anchors of a fill and a handle. Value changes
 * pass through Set, which limits, stores, redraws and then notifies. Pointer input becomes a share
 * of the track's length and enters by the same route through SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

void Slider::SetMinValue(float value)
{
    minValue_ = value;
    Set(value_, true);
    // Set returns early when the value itself is unchanged, yet its share of the range may differ:
    // 5 is half of 0 to 10 but a quarter of 0 to 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::SetDirection(Direction direction)
{
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

float Slider::normalizedValue() const
{
    // An empty range would divide by zero.
    if (maxValue_ == minValue_)
        return 0.0f;
    // Also works with the limits swapped: from 10 to 0, a value of 8 gives -2 / -10 = 0.2.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify)
{
    // The limits may be set in either order, while std::clamp needs the lower one first.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    float clamped = std::clamp(value, low, high);
    if (wholeNumbers_)
        clamped = std::round(clamped);
    // Ends the call without an event, which also stops a listener that sets the same value again
    // from looping.
    if (clamped == value_)
        return;
    // Stored and drawn before the event, so listeners see the new state.
    value_ = clamped;
    UpdateVisuals();
    if (notify)
        onValueChanged_.Invoke(value_);
}

RectTransform* Slider::fillRect() const
{
    return fill_.Get();
}

RectTransform* Slider::handleRect() const
{
    return handle_.Get();
}

void Slider::SetFillRect(RectTransform* rect)
{
    fill_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    handle_ = rect;
    UpdateVisuals();
}

int Slider::AxisIndex() const
{
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const
{
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::UpdateVisuals()
{
    const float shown = normalizedValue();
    const int axis = AxisIndex();
    // Replaces one coordinate and keeps the other, so the parts' anchors across the slider are
    // left alone.
    const auto along = [axis](Vector2 v, float value)
    {
        if (axis == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    if (RectTransform* fill = fill_.Get())
    {
        Vector2 min = fill->anchorMin();
        Vector2 max = fill->anchorMax();
        if (Reversed())
        {
            // Reversed fills grow from the far end: a share of 0.25 spans 0.75 to 1, with the
            // handle at 0.75.
            min = along(min, 1.0f - shown);
            max = along(max, 1.0f);
        }
        else
        {
            min = along(min, 0.0f);
            max = along(max, shown);
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handle_.Get())
    {
        const float at = Reversed() ? 1.0f - shown : shown;
        handle->SetAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
    }
}

void Slider::UpdateFromPointer(const PointerEventData& event)
{
    // The handle's (or fill's) parent is the track; without either, the slider itself.
    const RectTransform* track = nullptr;
    for (RectTransform* part : {handle_.Get(), fill_.Get()})
        if (part != nullptr && track == nullptr)
            track = part->parentRect();
    if (track == nullptr)
        track = &RectTransform::Of(gameObject());
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, event.position);
    if (!local)
        return;
    const Rect area = track->rect();
    const int axis = AxisIndex();
    const float length = axis == 0 ? area.width : area.height;
    // A track with no length has no share to compute, so the value stays.
    if (length <= 0.0f)
        return;
    // Subtracting the minimum edge makes the position independent of the pivot. On a track from
    // -100 to 100, a local x of 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float share = ((axis == 0 ? local->x - area.xMin() : local->y - area.yMin())) / length;
    share = std::clamp(share, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - share : share);
}

void Slider::OnPointerDown(PointerEventData& event)
{
    if (!IsInteractable())
        return;
    UpdateFromPointer(event);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event)
{
    // A slider moves with the finger at once.
    event.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& event)
{
    // Checked on each move, so a slider disabled during a drag stops following the pointer.
    if (!IsInteractable())
        return;
    UpdateFromPointer(event);
}

} // namespace Engine::UI
