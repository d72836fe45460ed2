#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

class Scene;

// A scene object: a name, a tag, a layer, an active flag, its Transform and its components. Its
// parent (or, for a root, its scene) owns it; it owns its children and components. Create objects
// with Scene::CreateGameObject or CreateChild, templates with Resources::Instantiate, and remove
// them with Destroy (at the end of the frame).
class GameObject final : public Object
{
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active (and not being destroyed).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const override;

    // A new object as the last child of this one.
    GameObject& CreateChild(std::string name = "GameObject");

    // Attaches a new component. On an active object it gets Awake and OnEnable at once (unless
    // awakening is deferred, see DeferAwake); on an inactive one at its first activation.
    template <std::derived_from<Component> T, class... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(!std::same_as<T, Transform>, "every object already has its Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // Component look-ups. T may be an interface; the first match in component order is
    // returned. "InChildren" searches this object and then its descendants depth first;
    // "InParent" this object and then its ancestors. Inactive objects are skipped unless asked.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get()))
                result.push_back(match);
        return result;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        return FirstComponentIn<T>(*this, includeInactive);
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        return ComponentsIn<T>(*this, includeInactive);
    }

    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const GameObject* object = this; object != nullptr; object = object->parent_)
        {
            if (!includeInactive && !object->activeInHierarchy_)
                continue;
            if (T* match = object->GetComponent<T>())
                return match;
        }
        return nullptr;
    }

    std::size_t componentCount() const { return components_.size(); }
    Component& GetComponentAt(std::size_t index) const { return *components_.at(index); }

    // Calls visit for this object and its descendants in hierarchy order (depth first, parents
    // before children) until it returns false. Inactive objects and their subtrees are skipped
    // unless includeInactive. Returns false when the visit was stopped.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    GameObject(Scene& scene, GameObject* parent, std::string name);

    void Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<GameObject>>& OwnerList();
    void SetSceneRecursive(Scene& scene);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Scene* scene_;
    GameObject* parent_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const
{
    return gameObject_->GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const
{
    return gameObject_->GetComponents<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

// The component look-ups over a hierarchy (an object's subtree or a whole scene): anything with
// VisitHierarchy.
template <class T, class Tree>
T* FirstComponentIn(const Tree& tree, bool includeInactive)
{
    T* found = nullptr;
    tree.VisitHierarchy(includeInactive,
                        [&](GameObject& object)
                        {
                            found = object.GetComponent<T>();
                            return found == nullptr;
                        });
    return found;
}

template <class T, class Tree>
std::vector<T*> ComponentsIn(const Tree& tree, bool includeInactive)
{
    std::vector<T*> result;
    tree.VisitHierarchy(includeInactive,
                        [&](GameObject& object)
                        {
                            for (std::size_t i = 0; i < object.componentCount(); ++i)
                                if (auto* match = dynamic_cast<T*>(&object.GetComponentAt(i)))
                                    result.push_back(match);
                            return true;
                        });
    return result;
}

} // namespace Engine
