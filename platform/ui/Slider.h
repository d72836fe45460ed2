/*
 * Declares a control whose setters and pointer handlers meet in one private routine that limits
 * the value, redraws the parts and raises the event. The range, rounding and direction are plain
 * settings, and changing one updates the value or the visuals at once.
 */
#pragma once

#include "platform/engine/Ref.h"
#include "platform/input/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Engine::UI
{

class RectTransform;

// A value between a minimum and a maximum, shown by a fill and a handle and set by pressing or
// dragging along the slider.
class Slider final : public Selectable,
                     public IPointerDownHandler,
                     public IInitializePotentialDragHandler,
                     public IDragHandler
{
public:
    // Names the way the value grows, from the minimum's end to the maximum's; it selects both the
    // axis and whether shares are mirrored.
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    float minValue() const { return minValue_; }
    // Fits the current value to the new range, which can raise onValueChanged.
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); raises onValueChanged when it changes.
    void SetValue(float value);
    // Limits and redraws as SetValue does, but raises no event.
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    // Takes a share of the range, limited to 0 to 1, and notifies like SetValue.
    void SetNormalizedValue(float value);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& event);
    int AxisIndex() const;
    bool Reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    // Both parts are optional; an unset one is skipped when drawing and when looking for the
    // track.
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    UIEvent<float> onValueChanged_;
};

} // namespace Engine::UI
