#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Vector2.h"

namespace Engine
{

// A 2-D shape on a scene object that pointer input can hit, in the object's local space (so it
// moves, turns and scales with it).
class Collider2D : public Behaviour
{
public:
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    // Whether the world point lies inside (z ignored).
    bool OverlapPoint(Vector2 world) const;
    // World-space, axis-aligned.
    virtual Bounds bounds() const = 0;

protected:
    Collider2D() = default;
    virtual bool ContainsLocal(Vector2 local) const = 0;

private:
    Vector2 offset_;
};

class BoxCollider2D final : public Collider2D
{
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    Bounds bounds() const override;

protected:
    bool ContainsLocal(Vector2 local) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

class CircleCollider2D final : public Collider2D
{
public:
    float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    Bounds bounds() const override;

protected:
    bool ContainsLocal(Vector2 local) const override;

private:
    float radius_ = 0.5f;
};

} // namespace Engine
