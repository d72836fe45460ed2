/*
 * Computes world placement from local values and keeps the object hierarchy in order. Only local
 * position, rotation and scale are stored; points are mapped by composing one affine per ancestor,
 * while world rotation and scale are summed and multiplied up the parent chain. The hierarchy
 * itself lives in the game objects: each is owned by a list reached through OwnerList(), and
 * reparenting or reordering moves that ownership. Changes of placement end in MarkChanged, which
 * flags the whole subtree.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

// The 2-D placement of a transform in its parent's (or the world's) space, with z kept apart.
struct Affine
{
    // The defaults are the identity. A point maps to x' = a*x + b*y + tx and y' = c*x + d*y + ty,
    // while z has its own scale and offset.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;

    static Affine Of(Vector3 position, float degrees, Vector3 scale)
    {
        const double radians = degrees * std::numbers::pi / 180.0;
        const auto cos = static_cast<float>(std::cos(radians));
        const auto sin = static_cast<float>(std::sin(radians));
        // Scale is applied first, then rotation, then translation. With 90 degrees and scale (2,
        // 1) the point (1, 0) becomes (2, 0) and then about (0, 2), before the position is added.
        return {cos * scale.x, -sin * scale.y, sin * scale.x, cos * scale.y,
                position.x,    position.y,     scale.z,       position.z};
    }

    // Composes two placements so that local acts on a point first and this one second; the parent
    // must therefore be the left-hand side.
    Affine Then(const Affine& local) const
    {
        return {a * local.a + b * local.c,
                a * local.b + b * local.d,
                c * local.a + d * local.c,
                c * local.b + d * local.d,
                a * local.tx + b * local.ty + tx,
                c * local.tx + d * local.ty + ty,
                sz * local.sz,
                sz * local.tz + tz};
    }

    Vector3 Apply(Vector3 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz}; }

    Vector3 Invert(Vector3 p) const
    {
        // The determinant is the signed area factor of the 2x2 part; it is zero when either x or y
        // scale is zero, which would make the divisions below meaningless.
        const float det = a * d - b * c;
        const float x = p.x - tx;
        const float y = p.y - ty;
        // A zero scale has no inverse; the origin is the least surprising answer.
        if (det == 0.0f)
            return {0.0f, 0.0f, sz != 0.0f ? (p.z - tz) / sz : 0.0f};
        // Removes the translation first, then multiplies by the inverse 2x2 matrix. Depth is
        // undone separately, so a zero z scale affects only z.
        return {(d * x - b * y) / det, (a * y - c * x) / det, sz != 0.0f ? (p.z - tz) / sz : 0.0f};
    }
};

Affine WorldOf(const Transform* transform)
{
    // Above a root there is only the identity, which ends the recursion.
    if (transform == nullptr)
        return {};
    const Affine local =
        Affine::Of(transform->localPosition(), transform->localEulerZ(), transform->localScale());
    // Recomputed through all ancestors on each call, so the result cannot be stale, but the cost
    // grows with depth.
    return WorldOf(transform->parent()).Then(local);
}

float SafeDivide(float value, float by)
{
    // A zero divisor leaves the value as it is, so reparenting under a parent with a flattened
    // axis yields no infinity or NaN from the division.
    return by != 0.0f ? value / by : value;
}

} // namespace

Transform* Transform::parent() const
{
    GameObject* parent = gameObject().parent_;
    return parent != nullptr ? &parent->transform() : nullptr;
}

Transform& Transform::root()
{
    Transform* current = this;
    while (Transform* up = current->parent())
        current = up;
    return *current;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* current = this; current != nullptr; current = current->parent())
        if (current == &ancestor)
            return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    GameObject& object = gameObject();
    // Setting the same parent again does nothing, so the sibling order and the changed flag stay
    // as they were.
    if (newParent == parent())
        return;
    // IsChildOf also returns true for the transform itself. A cycle must never form, since the
    // walks up through parent() end only at a null parent.
    if (newParent != nullptr && newParent->IsChildOf(*this))
    {
        Debug::LogError("Cannot make '" + object.name() + "' a child of itself or of its own descendant '" +
                        newParent->gameObject().name() + "'");
        return;
    }
    // World values depend on the parent chain, so they are taken before the links change.
    const Vector3 worldPosition = position();
    const float worldRotation = eulerZ();
    const Vector3 worldScale = lossyScale();

    auto& from = object.OwnerList();
    auto it =
        std::find_if(from.begin(), from.end(), [&](const auto& owned) { return owned.get() == &object; });
    // Ownership is held locally while the object is in neither list; erasing the entry first would
    // destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    object.parent_ = newParent != nullptr ? &newParent->gameObject() : nullptr;
    if (newParent != nullptr && &newParent->gameObject().scene() != &object.scene())
        object.SetSceneRecursive(newParent->gameObject().scene());
    // OwnerList() is asked for again because the parent, and perhaps the scene, is now the new
    // one.
    object.OwnerList().push_back(std::move(owned));

    if (worldPositionStays)
    {
        // World rotation is a plain sum, so the parent's share is subtracted: 90 in the world
        // under a parent at 30 becomes 60 locally.
        localEulerZ_ = worldRotation - (newParent != nullptr ? newParent->eulerZ() : 0.0f);
        const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::one();
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
        // The parent's inverse does not involve this object's own values. A world position of (14,
        // 0) under an unrotated parent at (10, 0) with scale 2 becomes (2, 0).
        localPosition_ =
            newParent != nullptr ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
    }
    MarkChanged();
    // Runs last, once links, ownership and placement are all settled.
    runtime().lifecycle().RefreshActive(object);
}

int Transform::childCount() const
{
    return static_cast<int>(gameObject().children_.size());
}

Transform& Transform::GetChild(int index) const
{
    // A negative index turns into a very large unsigned one, so at() throws for it just as for an
    // index past the end.
    return gameObject().children_.at(static_cast<std::size_t>(index))->transform();
}

int Transform::GetSiblingIndex() const
{
    auto& siblings = gameObject().OwnerList();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &gameObject())
            return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index)
{
    auto& siblings = gameObject().OwnerList();
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < 0 || from == to)
        return;
    auto owned = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // After the removal, inserting at the requested index gives exactly that final position:
    // moving A to 2 in A B C D leaves B C D, then B C A D.
    siblings.insert(siblings.begin() + to, std::move(owned));
    MarkChanged();
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(gameObject().OwnerList().size()) - 1);
}

void Transform::DetachChildren()
{
    // Each SetParent call takes the first child out of the list, so index 0 is the next one and
    // the children keep their order.
    while (childCount() > 0)
        GetChild(0).SetParent(nullptr, true);
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty())
    {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // For "a/b" the first pass looks up "a" and leaves "b". After the last name the path is
        // empty, so "a/" finds the same child as "a".
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->gameObject().children_)
        {
            if (child->name() == part)
            {
                // The first child with the name is taken and there is no backtracking: if two are
                // called "a", only the first is searched for "b".
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
    }
    // An empty path never leaves this transform and gives nullptr, not the transform itself.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::SetLocalPosition(Vector3 position)
{
    localPosition_ = position;
    MarkChanged();
}

Vector3 Transform::position() const
{
    const Transform* up = parent();
    // The local position is expressed in the parent's space, so the parent maps it and this
    // object's own rotation and scale play no part.
    return up != nullptr ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position)
{
    const Transform* up = parent();
    SetLocalPosition(up != nullptr ? up->InverseTransformPoint(position) : position);
}

void Transform::SetLocalScale(Vector3 scale)
{
    localScale_ = scale;
    MarkChanged();
}

Vector3 Transform::lossyScale() const
{
    Vector3 scale = localScale_;
    for (const Transform* up = parent(); up != nullptr; up = up->parent())
        scale = Vector3::Scale(scale, up->localScale_);
    return scale;
}

void Transform::SetLocalEulerZ(float degrees)
{
    localEulerZ_ = degrees;
    MarkChanged();
}

float Transform::eulerZ() const
{
    float degrees = localEulerZ_;
    for (const Transform* up = parent(); up != nullptr; up = up->parent())
        degrees += up->localEulerZ_;
    // Not wrapped to a single turn: 350 under a parent at 30 gives 380.
    return degrees;
}

void Transform::SetEulerZ(float degrees)
{
    const Transform* up = parent();
    SetLocalEulerZ(degrees - (up != nullptr ? up->eulerZ() : 0.0f));
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const
{
    return WorldOf(this).Apply(localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const
{
    return WorldOf(this).Invert(worldPoint);
}

void Transform::MarkChanged()
{
    hasChanged_ = true;
    // The children's world placement is derived from this one, so their flags must be set too, all
    // the way down.
    for (const auto& child : gameObject().children_)
        child->transform().MarkChanged();
}

} // namespace Engine
