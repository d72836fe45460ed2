#pragma once

#include "platform/di/Deps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <vector>

namespace Engine
{
class Camera;
}

namespace Zoravel::Tutorial
{

// Finds what the tutorials point at: the scene objects tagged "Tutorial", and the main camera.
// It holds no state; the lists come fresh from the active scene on every call.
class TutorialObjects final
{
public:
    static constexpr const char* Tag = "Tutorial";
    static constexpr const char* MainCameraTag = "MainCamera";

    using Inject = Di::Deps<Engine::SceneManager&>;
    explicit TutorialObjects(Engine::SceneManager& scenes) : scenes_(scenes) {}

    // Every active tagged object, in hierarchy order.
    std::vector<Engine::GameObject*> Objects() const;
    // The camera on the object tagged "MainCamera", or null.
    Engine::Camera* MainCamera() const;

    // The tagged objects that carry a T for which the filter holds, in hierarchy order, into a
    // list the caller keeps (so that a refresh every frame reuses its storage).
    template <class T, class Filter>
    void Find(std::vector<T*>& found, Filter&& filter) const
    {
        found.clear();
        scenes_.activeScene().VisitHierarchy(false,
                                             [&found, &filter](Engine::GameObject& object)
                                             {
                                                 if (!object.CompareTag(Tag))
                                                     return true;
                                                 if (T* component = object.GetComponent<T>();
                                                     component != nullptr && filter(*component))
                                                     found.push_back(component);
                                                 return true;
                                             });
    }
    template <class T>
    void Find(std::vector<T*>& found) const
    {
        Find<T>(found, [](const T&) { return true; });
    }
    template <class T, class Filter>
    std::vector<T*> Find(Filter&& filter) const
    {
        std::vector<T*> found;
        Find<T>(found, std::forward<Filter>(filter));
        return found;
    }
    template <class T>
    std::vector<T*> Find() const
    {
        return Find<T>([](const T&) { return true; });
    }

private:
    Engine::SceneManager& scenes_;
};

} // namespace Zoravel::Tutorial
