#pragma once

#include "platform/engine/GameObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Runtime;

// One loaded scene: it owns its root objects. The active scene is replaced as a whole by
// SceneManager::LoadScene; a Scene& stays valid until its scene unloads.
class Scene
{
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The last part of the registered path ("Scenes/Main" is named "Main").
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // -1 for the survivors' scene and for the empty scene before the first load.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    Runtime& runtime() const { return *runtime_; }

    // A new root object, last in root order.
    GameObject& CreateGameObject(std::string name = "GameObject");
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const { return roots_.size(); }

    // Every object in hierarchy order (roots in order, each depth first) until visit returns
    // false; see GameObject::VisitHierarchy.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

    // An active object by name at any depth, or by a path of names: "a/b" is a "b" whose parent
    // is an "a"; "/a/b" must start at a root. First in hierarchy order; nullptr when none.
    GameObject* Find(std::string_view nameOrPath) const;
    // Active objects with the tag, in hierarchy order.
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // Components of type T (or implementing T) in hierarchy order, and in component order on
    // each object; inactive objects only when asked (the container binds scene components so).
    template <class T>
    T* FindComponent(bool includeInactive = false) const
    {
        return FirstComponentIn<T>(*this, includeInactive);
    }

    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const
    {
        return ComponentsIn<T>(*this, includeInactive);
    }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Transform;

    Scene(Runtime& runtime, std::string path, int buildIndex);

    Runtime* runtime_;
    std::string path_;
    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace Engine
