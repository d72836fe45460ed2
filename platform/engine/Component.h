#pragma once

#include "platform/engine/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Behaviour;
class GameObject;
class Transform;

// Something attached to a GameObject. The object owns its components; a component's
// gameObject() is set when AddComponent attaches it, so constructors must not use it (do that in
// Awake, or in an injected Construct).
class Component : public Object
{
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;
    Runtime& runtime() const override;

    // Shorthands for the same calls on gameObject(); defined in GameObject.h.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Lifecycle;

    // Lets the runtime tell behaviours apart without a cast per call.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    GameObject* gameObject_ = nullptr;
};

} // namespace Engine
