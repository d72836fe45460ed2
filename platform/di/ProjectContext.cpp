/*
 * Runs the containers of the game from scene events and the frame loop. When a scene with a
 * context is built, the project container is built first if need be, then a child container is
 * filled by the scene's installers and its roots are resolved. The loaded event initialises that
 * child, each Update ticks it after the project container, and the unloading event disposes it. A
 * disposed container moves from scenes_ to retired_ and is destroyed on the unloaded event.
 */
#include "platform/di/ProjectContext.h"

#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/SceneContext.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FramePhase.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Di
{

namespace
{
// Called from the destructor, during unloading and while another exception is being handled, so an
// exception from Dispose is logged and ends here. Otherwise it could leave a destructor or replace
// the error that is about to be rethrown.
void DisposeQuietly(Container& container)
{
    try
    {
        container.Dispose();
    }
    catch (...)
    {
        Engine::Debug::LogException(std::current_exception());
    }
}
} // namespace

ProjectContext::ProjectContext(Engine::Runtime& runtime, std::vector<std::unique_ptr<Installer>> installers)
    : runtime_(runtime), installers_(std::move(installers))
{
    Engine::SceneManager& scenes = runtime.scenes();
    // The handlers capture this, so their connections are held as members and end with the object.
    built_ = scenes.sceneBuilt().Add([this](Engine::Scene& scene) { OnSceneBuilt(scene); });
    loaded_ = scenes.sceneLoaded().Add([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
    unloading_ = scenes.sceneUnloading().Add([this](Engine::Scene& scene) { OnSceneUnloading(scene); });
    unloaded_ = scenes.sceneUnloaded().Add([this](Engine::Scene&) { retired_.clear(); });
    tick_ = runtime.AddFrameCallback(Engine::FramePhase::Update, [this] { Tick(); });
}

ProjectContext::~ProjectContext()
{
    // Children first: a scene's services may still talk to project services while disposing.
    for (SceneEntry& entry : scenes_)
        DisposeQuietly(*entry.container);
    // All scene containers are disposed before the first is destroyed, and all are destroyed
    // before their parent, the project container, is disposed.
    scenes_.clear();
    retired_.clear();
    if (project_)
        DisposeQuietly(*project_);
}

Container& ProjectContext::Build()
{
    if (project_)
        return *project_;
    // Held locally until Start succeeds: after a failure project_ is still null, container() still
    // returns null and a later Build begins again with a new container.
    auto container = std::make_unique<Container>();
    container->AttachScene(runtime_, nullptr);
    for (const auto& installer : installers_)
        installer->InstallBindings(*container);
    try
    {
        container->Start();
    }
    catch (...)
    {
        DisposeQuietly(*container);
        throw;
    }
    project_ = std::move(container);
    return *project_;
}

void ProjectContext::OnSceneBuilt(Engine::Scene& scene)
{
    SceneContext* context = scene.FindComponent<SceneContext>(true);
    if (context == nullptr)
        return;
    Container& parent = Build();
    auto container = std::make_unique<Container>(parent);
    container->AttachScene(runtime_, &scene);
    for (const Engine::Ref<Installer>& installer : context->installers_)
        installer->InstallBindings(*container);
    try
    {
        // Injects the scene's components before their Awake. Initialize is left to OnSceneLoaded.
        container->ResolveRoots();
    }
    catch (...)
    {
        DisposeQuietly(*container);
        throw;
    }
    // Set only once the roots have resolved, so a failed build leaves no pointer and no entry
    // behind. The raw pointer stays valid when scenes_ reallocates, because the container itself
    // does not move.
    context->container_ = container.get();
    scenes_.push_back({&scene, Engine::Ref<SceneContext>(*context), std::move(container)});
}

void ProjectContext::OnSceneLoaded(Engine::Scene& scene)
{
    // After Awake and OnEnable, so services may start on views that are set up.
    if (SceneEntry* entry = Find(scene))
        entry->container->Initialize();
}

void ProjectContext::OnSceneUnloading(Engine::Scene& scene)
{
    SceneEntry* entry = Find(scene);
    if (entry == nullptr)
        return;
    if (SceneContext* context = entry->context.Get())
        context->container_ = nullptr;
    // Moved out first because the erase below invalidates entry. With the entry gone before
    // Dispose, a service that is disposing can no longer be ticked or found through this scene.
    std::unique_ptr<Container> container = std::move(entry->container);
    scenes_.erase(scenes_.begin() + (entry - scenes_.data()));
    DisposeQuietly(*container);
    // Kept alive for now, as the scene's objects still exist and may refer to services in it.
    retired_.push_back(std::move(container));
}

void ProjectContext::Tick()
{
    if (project_)
        project_->Tick();
    // An index and a size read on each pass stay within bounds if a tick leads to scenes_
    // changing, where iterators would be invalidated.
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        scenes_[i].container->Tick();
}

// Matches by address and returns null for a scene without a container. The pointer is into
// scenes_, so it holds only until that vector changes.
ProjectContext::SceneEntry* ProjectContext::Find(const Engine::Scene& scene)
{
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneEntry& e) { return e.scene == &scene; });
    return it != scenes_.end() ? &*it : nullptr;
}

} // namespace Di
