#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <array>
#include <string>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

namespace Engine::UI
{

enum class Axis
{
    Horizontal = 0,
    Vertical = 1,
};

enum class Edge
{
    Left,
    Right,
    Top,
    Bottom,
};

// The rectangle of a UI object, a component beside its Transform. Anchors (normalised points of
// the parent's rectangle), the pivot (normalised point of this rectangle), the size delta and the
// anchored position (the pivot's offset from the anchors' reference point) decide where the
// rectangle lies in its parent's.
//
// The Transform stays the one truth of placement: the anchored position is read from and
// written to its local position, so tweens, world moves and SetParent keep working. When the
// local position was changed by someone else, the anchored position follows it; when only the
// parent's rectangle (or the parent) changed, the local position follows the anchored position,
// which is what keeps a child anchored to its parent's corner as the parent resizes. Every
// getter brings the two in line first; changing a rectangle brings its children in line at once.
class RectTransform final : public Component
{
public:
    // A new child object (or root, without a parent) with a RectTransform: the usual way to make
    // UI objects.
    static RectTransform& Create(GameObject& parent, std::string name);
    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // In the object's local space: the pivot is at (0, 0).
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, inset from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's RectTransform, or nullptr (the parent's rectangle then counts as empty).
    RectTransform* parentRect() const;

    // Brings the local position and the anchored position in line (see the class comment).
    void Sync() const;

private:
    Vector2 AnchorReference() const;
    void Commit(Vector2 anchored, bool rectChanged);
    void SyncChildren() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // What the last sync saw and wrote, to tell who moved the object since.
    mutable Vector2 anchored_;
    mutable Vector2 appliedLocal_;
    mutable Vector2 appliedReference_;
    mutable bool synced_ = false;
};

} // namespace Engine::UI
