/*
 * Moves content behind a view by dragging, inertia and edge springs, working in the view's local
 * space. UpdateBounds measures view and content into shared boxes; CalculateOffset reads those
 * boxes to find how far the content must shift to close a gap at an edge, so the boxes must be
 * fresh before it is called. The drag handlers place the content directly from the pointer, while
 * Advance measures the resulting speed, carries it on after release, and raises onValueChanged
 * when position or bounds differ from the last step.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <cmath>
#include <limits>

namespace Engine::UI
{
namespace
{

float Along(const Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// Returns a reference so that one axis of a position or velocity can be updated in place by
// axis-neutral code.
float& Along(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

float Along(Vector3 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// How far content dragged past an edge by overStretching appears to move: less and less.
float RubberDelta(float overStretching, float viewSize)
{
    // The result keeps the sign of overStretching and stays below viewSize however far the drag
    // goes. With a view of 300, a stretch of 300 gives (1 - 1 / 1.55) * 300, about 106.
    return (1.0f - (1.0f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards target, as the engine's SmoothDamp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // The floor keeps the division below finite when elasticity is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial approximation of exp(-x), which stays between 0 and 1 for positive steps, so a
    // long frame cannot make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target))
    {
        result = target;
        // Since result now equals target, this leaves the velocity at zero and the spring at rest.
        velocity = (result - target) / deltaTime;
    }
    return result;
}

} // namespace

RectTransform* ScrollRect::content() const
{
    return content_.Get();
}

void ScrollRect::SetContent(RectTransform* content)
{
    content_ = content;
}

RectTransform* ScrollRect::viewport() const
{
    return viewport_.Get();
}

void ScrollRect::SetViewport(RectTransform* viewport)
{
    viewport_ = viewport;
}

float ScrollRect::runtimeDelta() const
{
    return runtime().time().unscaledDeltaTime();
}

// Bounds and pointer positions both use this rectangle, so drag distances and edge gaps share one
// coordinate space.
RectTransform& ScrollRect::ViewRect() const
{
    if (RectTransform* view = viewport_.Get())
        return *view;
    return RectTransform::Of(gameObject());
}

void ScrollRect::UpdateBounds()
{
    RectTransform& view = ViewRect();
    const Rect area = view.rect();
    viewBounds_ = Bounds(Vector3(area.center()), Vector3(area.size()));
    RectTransform* content = content_.Get();
    if (content == nullptr)
    {
        // Empties the box so that no measurements of earlier content linger.
        contentBounds_ = {};
        return;
    }
    // The content's corners in the view's space.
    const auto corners = content->GetWorldCorners();
    // Starts from a real corner with zero size; starting from a default box would pull the origin
    // into the bounds.
    Bounds box(view.transform().InverseTransformPoint(corners[0]), Vector3::zero());
    for (const Vector3& corner : corners)
        box.Encapsulate(view.transform().InverseTransformPoint(corner));
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector3 size = box.size;
    Vector3 centre = box.center;
    const Vector2 pivot = content->pivot();
    // Positive on an axis where the content is smaller than the view. Widening the box there
    // leaves CalculateOffset at most one edge to correct.
    const Vector3 excess = viewBounds_.size - size;
    if (excess.x > 0.0f)
    {
        // Shifting the centre keeps the pivot's side in place. Content 100 wide in a view of 300
        // with pivot 0 has an excess of 200, so the centre moves right by 100 and the left edge
        // stays where it was.
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size.x;
    }
    if (excess.y > 0.0f)
    {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size.y;
    }
    contentBounds_ = Bounds(centre, size);
}

// Returns the correction needed after the content has moved by delta, without moving anything.
// Disabled axes and unrestricted movement give zero, and gaps up to 0.001 are ignored so rounding
// does not wake the spring. If the content's top would end 20 below the view's top, offset.y is
// 20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted)
        return offset;
    const Vector3 viewMin = viewBounds_.min();
    const Vector3 viewMax = viewBounds_.max();
    Vector3 min = contentBounds_.min();
    Vector3 max = contentBounds_.max();
    if (horizontal_)
    {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = viewMax.x - max.x;
        const float minOffset = viewMin.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_)
    {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewMax.y - max.y;
        const float minOffset = viewMin.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = content_.Get();
    if (content == nullptr)
        return;
    // A disabled axis keeps its current coordinate here, whatever drag or inertia computed for it.
    const Vector2 current = content->anchoredPosition();
    if (!horizontal_)
        position.x = current.x;
    if (!vertical_)
        position.y = current.y;
    if (position != current)
    {
        content->SetAnchoredPosition(position);
        // The boxes must follow the move, because Advance compares them and later offsets are
        // measured from them.
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&)
{
    // Halts any glide before a drag has begun.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& event)
{
    if (!isActiveAndEnabled() || content_ == nullptr)
        return;
    UpdateBounds();
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), event.position);
    // OnDrag measures from this point and the content position saved with it, so rounding does not
    // build up over a long drag.
    pointerStartLocal_ = local.value_or(Vector2{});
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
    beginDrag_.Invoke(event);
}

void ScrollRect::OnDrag(PointerEventData& event)
{
    if (!dragging_ || !isActiveAndEnabled() || content_ == nullptr)
        return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), event.position);
    if (!local)
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (*local - pointerStartLocal_);
    // CalculateOffset expects a move relative to the measured bounds, hence the subtraction of the
    // current position. Adding the offset puts the content exactly at the edge.
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType_ == MovementType::Elastic)
    {
        // Lets the content back past the edge by the damped amount: 300 units of overdrag in a 300
        // view show as about 106.
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, viewBounds_.size.x);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, viewBounds_.size.y);
    }
    SetContentAnchoredPosition(position);
    drag_.Invoke(event);
}

void ScrollRect::OnEndDrag(PointerEventData& event)
{
    if (!dragging_)
        return;
    // The velocity is left as it is, so Advance continues from the speed gathered during the drag.
    dragging_ = false;
    endDrag_.Invoke(event);
}

void ScrollRect::Advance(float deltaTime)
{
    RectTransform* content = content_.Get();
    // A zero step would also divide by zero in the velocity estimate below.
    if (content == nullptr || deltaTime <= 0.0f)
        return;
    UpdateBounds();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}))
    {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            float& speed = Along(velocity_, axis);
            // The spring takes precedence over inertia on an axis past its edge, and works even
            // with inertia off.
            if (movementType_ == MovementType::Elastic && Along(offset, axis) != 0.0f)
            {
                const float start = Along(position, axis);
                Along(position, axis) =
                    SmoothDamp(start, start + Along(offset, axis), speed, elasticity_, deltaTime);
                if (std::abs(speed) < 1.0f)
                    speed = 0.0f;
            }
            else if (inertia_)
            {
                // Raising the rate to the elapsed time makes the slowdown independent of frame
                // length. At 0.135 and 0.02 seconds the factor is about 0.961, so 1000 becomes
                // about 961.
                speed *= std::pow(decelerationRate_, deltaTime);
                // Decay alone would not reach zero, so speeds under one unit per second are cut
                // off.
                if (std::abs(speed) < 1.0f)
                    speed = 0.0f;
                Along(position, axis) += speed * deltaTime;
            }
            else
            {
                speed = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_)
    {
        // previousPosition_ still holds the last step's position, so this must run before it is
        // refreshed below. Blending smooths uneven drag input: a 0.02 second step takes 20% of the
        // new speed, and steps of 0.1 or more take all of it.
        const Vector2 moved = (content->anchoredPosition() - previousPosition_) / deltaTime;
        velocity_ = velocity_ + (moved - velocity_) * std::min(1.0f, deltaTime * 10.0f);
    }
    if (!(viewBounds_ == previousViewBounds_) || !(contentBounds_ == previousContentBounds_) ||
        content->anchoredPosition() != previousPosition_)
    {
        // Stored before the event is raised, so a move made by a listener counts as a change in
        // the next step.
        previousViewBounds_ = viewBounds_;
        previousContentBounds_ = contentBounds_;
        previousPosition_ = content->anchoredPosition();
        onValueChanged_.Invoke(normalizedPosition());
    }
}

float ScrollRect::Normalized(int axis)
{
    UpdateBounds();
    const float contentSize = Along(contentBounds_.size, axis);
    const float viewSize = Along(viewBounds_.size, axis);
    const float contentMin = Along(contentBounds_.min(), axis);
    const float viewMin = Along(viewBounds_.min(), axis);
    // Nothing is hidden, so the share has no meaning and the division would fail; the answer is
    // just one end or the other.
    if (contentSize <= viewSize || std::abs(contentSize - viewSize) < std::numeric_limits<float>::epsilon())
        return viewMin > contentMin ? 1.0f : 0.0f;
    // With a view from -150 to 150 and 1200 units of content starting at -1050, this is 900 / 900
    // = 1, the top.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalized(float value, int axis)
{
    RectTransform* content = content_.Get();
    if (content == nullptr)
        return;
    UpdateBounds();
    // The value is not clamped, and the axis switches are not consulted. For 900 hidden units and
    // a view starting at -150, a value of 0.5 puts the content's lower edge at -600.
    const float hidden = Along(contentBounds_.size, axis) - Along(viewBounds_.size, axis);
    const float targetMin = Along(viewBounds_.min(), axis) - value * hidden;
    Vector2 anchored = content->anchoredPosition();
    const float moved = Along(anchored, axis) + targetMin - Along(contentBounds_.min(), axis);
    if (std::abs(Along(anchored, axis) - moved) > 0.01f)
    {
        Along(anchored, axis) = moved;
        content->SetAnchoredPosition(anchored);
        // Otherwise leftover inertia would carry the content away from the requested position.
        // Listeners hear of the move from the next Advance.
        Along(velocity_, axis) = 0.0f;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition()
{
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    SetNormalized(position.x, 0);
    SetNormalized(position.y, 1);
}

float ScrollRect::horizontalNormalizedPosition()
{
    return Normalized(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalized(value, 0);
}

float ScrollRect::verticalNormalizedPosition()
{
    return Normalized(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalized(value, 1);
}

} // namespace Engine::UI
