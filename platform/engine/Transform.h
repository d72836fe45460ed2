#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

#include <string_view>

namespace Engine
{

// Placement of an object and its place in the hierarchy: parent, ordered children, local and
// world position, local scale and the rotation about z (degrees; the game is 2-D). Every object
// has exactly one, created with it. World values are computed through the parents on request.
class Transform final : public Component
{
public:
    Transform* parent() const;
    Transform& root();
    // Moves the object under parent (nullptr: to the root of its scene). With worldPositionStays
    // the world position, rotation and scale are kept; otherwise the local values are. The
    // object goes last among its new siblings. Parenting under itself or a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const;
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves every child to the root of the scene, keeping world placement.
    void DetachChildren();
    // A direct child by exact name, or a path of names separated by '/' ("a/b"); nullptr when
    // missing. Inactive children are found too.
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Vector3 position() const;
    void SetPosition(Vector3 position);

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    // The scale in the world, ignoring the skew that rotated non-uniform parents would give.
    Vector3 lossyScale() const;

    float localEulerZ() const { return localEulerZ_; }
    void SetLocalEulerZ(float degrees);
    float eulerZ() const;
    void SetEulerZ(float degrees);

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    // Set by every change of placement or parent (also of a parent, for the children); only
    // cleared by its users.
    bool hasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed) { hasChanged_ = changed; }

private:
    friend class GameObject;

    Transform() = default;
    void MarkChanged();

    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::one();
    float localEulerZ_ = 0.0f;
    bool hasChanged_ = true;
};

} // namespace Engine
