/*
 * Keeps a rectangle's anchored position and its Transform's local position in step, linked by
 * local = anchored + anchor reference. Sync compares the local position and the reference with
 * those last applied to decide which side follows. A change of shape runs Sync, then sets the
 * fields, then calls Commit, which writes the local position and brings the child rectangles in
 * line. The rectangle itself is not stored: rect() works it out from the chain of parents on each
 * call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace Engine::UI
{
namespace
{

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t)
{
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Vector2 LocalXY(const Transform& transform)
{
    const Vector3 local = transform.localPosition();
    return {local.x, local.y};
}

} // namespace

RectTransform& RectTransform::Create(GameObject& parent, std::string name)
{
    GameObject& object = parent.CreateChild(std::move(name));
    return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object)
{
    if (auto* existing = object.GetComponent<RectTransform>())
        return *existing;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const
{
    Transform* parent = transform().parent();
    return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

// The size is the anchor span times the parent's size, plus the size delta. Under a parent 400
// wide, anchors 0 to 1 and a delta of -20 give 380; when the anchors coincide, the delta alone is
// the size.
Rect RectTransform::rect() const
{
    Vector2 parentSize;
    if (const RectTransform* parent = parentRect())
        parentSize = parent->rect().size();
    const Vector2 size{parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point in the parent's local space from which the anchored position is measured: between the
// two anchors, in proportion to the pivot. In a 400 x 200 parent with a centred pivot, anchors at
// (1, 1) give (200, 100).
Vector2 RectTransform::AnchorReference() const
{
    const RectTransform* parent = parentRect();
    if (parent == nullptr)
        return {};
    const Rect area = parent->rect();
    const Vector2 point = Lerp(anchorMin_, anchorMax_, pivot_);
    return {area.x + area.width * point.x, area.y + area.height * point.y};
}

void RectTransform::Sync() const
{
    Transform& placement = transform();
    const Vector2 local = LocalXY(placement);
    const Vector2 reference = AnchorReference();
    // A local position other than the last one applied was set from outside, so it wins, even if
    // the reference changed too. The first call also starts from the Transform, having nothing to
    // compare with.
    if (!synced_ || local != appliedLocal_)
    {
        anchored_ = local - reference;
        appliedLocal_ = local;
    }
    else if (reference != appliedReference_)
    {
        // Only the reference moved. With an anchored x of -10, a reference going from 200 to 300
        // takes local x from 190 to 290.
        const Vector2 moved = anchored_ + reference;
        const float z = placement.localPosition().z;
        placement.SetLocalPosition({moved.x, moved.y, z});
        // Read back from the Transform, so the exact comparison in the next Sync is against the
        // value it really holds.
        appliedLocal_ = LocalXY(placement);
    }
    appliedReference_ = reference;
    synced_ = true;
}

// Anchors, pivot and size must already have their new values, as the reference is worked out from
// them here. Overwrites local x and y and leaves z alone.
void RectTransform::Commit(Vector2 anchored, bool rectChanged)
{
    Transform& placement = transform();
    const Vector2 reference = AnchorReference();
    const Vector2 local = anchored + reference;
    placement.SetLocalPosition({local.x, local.y, placement.localPosition().z});
    anchored_ = anchored;
    appliedLocal_ = LocalXY(placement);
    appliedReference_ = reference;
    synced_ = true;
    // Children hang from this rectangle, not from where it sits, so a move leaves them be.
    if (rectChanged)
        SyncChildren();
}

void RectTransform::SyncChildren() const
{
    const Transform& placement = transform();
    for (int i = 0; i < placement.childCount(); ++i)
    {
        // A child without a RectTransform ends the descent: rectangles below it have no parent
        // rectangle, so this change does not reach them.
        if (auto* child = placement.GetChild(i).GetComponent<RectTransform>())
        {
            child->Sync();
            child->SyncChildren();
        }
    }
}

Vector2 RectTransform::anchoredPosition() const
{
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    Sync();
    Commit(position, false);
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    SetAnchors(anchor, anchorMax_);
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    // Must come before the anchors change, so that an outside move of the Transform is measured
    // from the old reference, not the new one.
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Commit(anchored_, true);
}

void RectTransform::SetPivot(Vector2 pivot)
{
    Sync();
    pivot_ = pivot;
    Commit(anchored_, true);
}

void RectTransform::SetSizeDelta(Vector2 size)
{
    Sync();
    sizeDelta_ = size;
    Commit(anchored_, true);
}

Vector2 RectTransform::offsetMin() const
{
    const Vector2 position = anchoredPosition();
    return {position.x - sizeDelta_.x * pivot_.x, position.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const
{
    const Vector2 position = anchoredPosition();
    return {position.x + sizeDelta_.x * (1.0f - pivot_.x), position.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves the lower-left corner and holds the upper-right one. With pivot 1, size 50 and anchored x
// -10 the old offset is -60; asking for -100 changes it by -40, so the size becomes 90 and the
// pivot stays put.
void RectTransform::SetOffsetMin(Vector2 offset)
{
    const Vector2 change = offset - offsetMin();
    Sync();
    sizeDelta_ = sizeDelta_ - change;
    Commit(anchored_ + Vector2{change.x * (1.0f - pivot_.x), change.y * (1.0f - pivot_.y)}, true);
}

// Here the pivot takes its own share of the change: at pivot 0.5, moving the corner by 20 adds 20
// to the size and 10 to the anchored position.
void RectTransform::SetOffsetMax(Vector2 offset)
{
    const Vector2 change = offset - offsetMax();
    Sync();
    sizeDelta_ = sizeDelta_ + change;
    Commit(anchored_ + Vector2{change.x * pivot_.x, change.y * pivot_.y}, true);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect area = rect();
    return {Vector3(area.xMin(), area.yMin()), Vector3(area.xMin(), area.yMax()),
            Vector3(area.xMax(), area.yMax()), Vector3(area.xMax(), area.yMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    Sync();
    auto corners = GetLocalCorners();
    const Transform& placement = transform();
    for (Vector3& corner : corners)
        corner = placement.TransformPoint(corner);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    Vector2 parentSize;
    if (const RectTransform* parent = parentRect())
        parentSize = parent->rect().size();
    Vector2 delta = sizeDelta_;
    // The size formula of rect() solved for the delta: 300 wanted across a 400 wide parent with
    // anchors 0 to 1 gives -100.
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    Sync();
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 anchored = anchored_;
    if (horizontal)
    {
        anchorMin_.x = anchorMax_.x = anchor;
        sizeDelta_.x = size;
        // Measures the pivot from the chosen edge. Right edge, inset 10, size 50, pivot 0.5: -10 -
        // 25 = -35, so the rectangle runs from -60 to -10 relative to that edge.
        anchored.x = fromEnd ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
    }
    else
    {
        anchorMin_.y = anchorMax_.y = anchor;
        sizeDelta_.y = size;
        anchored.y = fromEnd ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
    }
    Commit(anchored, true);
}

} // namespace Engine::UI
