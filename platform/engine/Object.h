#pragma once

#include <cstdint>
#include <memory>

namespace Engine
{

class Runtime;

// The base of everything that lives in a scene (objects and their components). It carries the
// instance id and the life token that Ref<T> watches, so a handle reads empty once the object
// is gone.
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique within a runtime; 0 until the object is attached to a scene.
    std::int64_t instanceId() const { return instanceId_; }

    // True from Destroy until the object is actually removed at the end of the frame.
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

    std::weak_ptr<const void> LifeToken() const { return life_; }

    // The runtime the object lives in.
    virtual Runtime& runtime() const = 0;

protected:
    Object();

private:
    friend class GameObject;
    friend class Lifecycle;

    std::shared_ptr<const void> life_;
    std::int64_t instanceId_ = 0;
    bool markedForDestroy_ = false;
};

} // namespace Engine
