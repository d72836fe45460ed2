#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <memory>
#include <vector>

namespace Engine
{
class Runtime;
class Scene;
} // namespace Engine

namespace Di
{

class Container;
class Installer;
class SceneContext;

// The container of the whole run and the keeper of the scene containers. The project container
// is built from the project installers when the first scene with a SceneContext is built, before
// that scene's container, and lives until this object ends. Each scene with a SceneContext gets
// a child container: made and injected when the scene is built, initialised once it is awake,
// ticked every frame after the project container, disposed when the scene starts to unload and
// destroyed once the scene's objects are gone. Destroy it before the runtime.
class ProjectContext
{
public:
    ProjectContext(Engine::Runtime& runtime, std::vector<std::unique_ptr<Installer>> installers);
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;
    ~ProjectContext();

    // The project container once built, else null.
    Container* container() const { return project_.get(); }
    // Builds and starts the project container unless it exists.
    Container& Build();

private:
    struct SceneEntry
    {
        Engine::Scene* scene;
        Engine::Ref<SceneContext> context;
        std::unique_ptr<Container> container;
    };

    void OnSceneBuilt(Engine::Scene& scene);
    void OnSceneLoaded(Engine::Scene& scene);
    void OnSceneUnloading(Engine::Scene& scene);
    void Tick();
    SceneEntry* Find(const Engine::Scene& scene);

    Engine::Runtime& runtime_;
    std::vector<std::unique_ptr<Installer>> installers_;
    std::unique_ptr<Container> project_;
    std::vector<SceneEntry> scenes_;
    // Disposed scene containers, kept until their scene's objects are gone.
    std::vector<std::unique_ptr<Container>> retired_;
    Engine::ScopedConnection built_;
    Engine::ScopedConnection loaded_;
    Engine::ScopedConnection unloading_;
    Engine::ScopedConnection unloaded_;
    Engine::ScopedConnection tick_;
};

} // namespace Di
