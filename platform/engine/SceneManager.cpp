/*
 * Queues scene loads and carries them out in order, replacing the active scene as a whole while
 * the survivors' scene stays. A load call only resolves its registration and adds a request.
 * ProcessLoads later hands the requests to Switch, which empties the old scene, builds the new one
 * and ends by raising sceneLoaded or by calling Fail. Exceptions thrown by event handlers are
 * caught and reported here, so that a switch can go on to its end.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Runtime.h"

#include <stdexcept>

namespace Engine
{

// The operation behind LoadSceneAsync: 0.9 once the scene is ready to switch, done when it has.
class SceneManager::LoadOperation final : public AsyncOperation
{
public:
    bool ready = false;
    void MarkReady()
    {
        ready = true;
        SetProgress(0.9f);
    }
    void Finish() { Complete(); }
};

// Both scenes count as loaded from the start, so activeScene() and the look-ups work before the
// first load.
SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), active_(new Scene(runtime, "Untitled", -1)),
      survivors_(new Scene(runtime, "DontDestroyOnLoad", -1))
{
    active_->loaded_ = true;
    survivors_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string path, int buildIndex, Builder builder)
{
    if (path.empty() || buildIndex < 0 || !builder)
        throw std::invalid_argument(
            "SceneManager: a scene needs a path, a build index of 0 or more and a builder");
    // Held by pointer so that a Registration keeps its address when the vector grows; queued
    // requests point at it.
    auto registration = std::make_unique<Registration>();
    const auto slash = path.rfind('/');
    registration->name = slash == std::string::npos ? path : path.substr(slash + 1);
    registration->path = std::move(path);
    registration->buildIndex = buildIndex;
    registration->builder = std::move(builder);
    // Names must differ as well as paths: "A/Main" and "B/Main" clash because both are named
    // "Main". The throw comes before the push, so a rejected scene leaves the registry as it was.
    for (const auto& other : registrations_)
    {
        if (other->path == registration->path || other->buildIndex == buildIndex ||
            other->name == registration->name)
            throw std::invalid_argument("SceneManager: scene '" + registration->path + "' (index " +
                                        std::to_string(buildIndex) + ") clashes with '" + other->path +
                                        "' (index " + std::to_string(other->buildIndex) + ")");
    }
    registrations_.push_back(std::move(registration));
}

bool SceneManager::IsRegistered(std::string_view nameOrPath) const
{
    for (const auto& registration : registrations_)
        if (registration->path == nameOrPath || registration->name == nameOrPath)
            return true;
    return false;
}

const SceneManager::Registration& SceneManager::Resolve(std::string_view nameOrPath) const
{
    // At most one entry can match: names are unique, and a path without a slash equals its own
    // name.
    for (const auto& registration : registrations_)
        if (registration->path == nameOrPath || registration->name == nameOrPath)
            return *registration;
    throw std::invalid_argument("Scene '" + std::string(nameOrPath) +
                                "' couldn't be loaded because it is not registered");
}

const SceneManager::Registration& SceneManager::Resolve(int buildIndex) const
{
    for (const auto& registration : registrations_)
        if (registration->buildIndex == buildIndex)
            return *registration;
    throw std::invalid_argument("Scene with build index " + std::to_string(buildIndex) +
                                " couldn't be loaded because it is not registered");
}

void SceneManager::LoadScene(std::string_view nameOrPath)
{
    Queue(Resolve(nameOrPath), false);
}

void SceneManager::LoadScene(int buildIndex)
{
    Queue(Resolve(buildIndex), false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath)
{
    return Queue(Resolve(nameOrPath), true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    return Queue(Resolve(buildIndex), true);
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(const Registration& scene, bool async)
{
    // A plain load carries no operation, so the returned pointer is null for it.
    Request request{&scene, async ? std::make_shared<LoadOperation>() : nullptr};
    requests_.push_back(request);
    return request.operation;
}

void SceneManager::ProcessLoads()
{
    // Loads asked for by the builders run at the next end of frame, so a scene that loads
    // itself cannot spin here.
    for (std::size_t budget = requests_.size(); budget > 0 && !requests_.empty(); --budget)
    {
        Request& request = requests_.front();
        if (request.operation && !request.operation->ready)
        {
            // An asynchronous load at the front also holds back the requests behind it until the
            // next call, which keeps the loads in the order they were asked for.
            request.operation->MarkReady();
            return;
        }
        // Copied because pop_front destroys the element that request refers to; the copy also
        // keeps the operation alive until Finish.
        Request current = request;
        requests_.pop_front();
        Switch(*current.scene);
        // Also reached when the scene failed to start, so done means that the switch is over, not
        // that it succeeded.
        if (current.operation)
            current.operation->Finish();
    }
}

void SceneManager::Switch(const Registration& scene)
{
    Raise(sceneUnloading_, *active_);
    active_->loaded_ = false;
    runtime_.lifecycle().DestroyScene(*active_);
    Raise(sceneUnloaded_, *active_);
    // Whatever the unloaded handlers made in the old scene goes with it.
    runtime_.lifecycle().DestroyScene(*active_);
    // The old Scene is deleted by this assignment, so references to it end here, after its last
    // event.
    active_ = std::unique_ptr<Scene>(new Scene(runtime_, scene.path, scene.buildIndex));
    std::exception_ptr failure;
    {
        DeferAwake deferred(runtime_);
        try
        {
            scene.builder(*active_);
            // Invoked directly, not through Raise: an exception from a handler has to reach the
            // catch below and count as a failed start.
            sceneBuilt_.Invoke(*active_);
        }
        catch (...)
        {
            // Kept for after the scope: the objects must be destroyed while waking is still
            // deferred, and the failure handlers run only once the deferral has ended.
            failure = std::current_exception();
            // Nothing in it has woken: its objects go without a hook.
            runtime_.lifecycle().DestroyScene(*active_);
        }
    }
    // Set for a failed scene too, which stays the active one until another load replaces it.
    active_->loaded_ = true;
    if (failure)
        Fail(failure);
    else
        Raise(sceneLoaded_, *active_);
}

void SceneManager::Fail(std::exception_ptr error)
{
    runtime_.ReportException(error);
    SceneStartFailure failure{*active_, error};
    try
    {
        sceneStartFailed_.Invoke(failure);
    }
    catch (...)
    {
        runtime_.ReportException(std::current_exception());
        // A handler that throws voids the acceptance of an earlier one, so the app quits.
        failure.handled = false;
    }
    if (failure.handled)
        return;
    Debug::LogError("Scene '" + active_->path() + "' could not be started and nothing can take its place");
    runtime_.application().Quit(1);
}

void SceneManager::Raise(Event<Scene&>& event, Scene& scene)
{
    try
    {
        event.Invoke(scene);
    }
    catch (...)
    {
        runtime_.ReportException(std::current_exception());
    }
}

void SceneManager::DontDestroyOnLoad(GameObject& object)
{
    if (object.parent_ != nullptr)
    {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; '" + object.name() +
                          "' is a child");
        return;
    }
    if (&object.scene() == survivors_.get())
        return;
    auto& from = object.scene_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it)
    {
        if (it->get() == &object)
        {
            // Ownership leaves the vector before the erase, which would otherwise destroy the
            // object.
            std::unique_ptr<GameObject> owned = std::move(*it);
            from.erase(it);
            object.SetSceneRecursive(*survivors_);
            survivors_->roots_.push_back(std::move(owned));
            return;
        }
    }
}

GameObject* SceneManager::Find(std::string_view nameOrPath) const
{
    if (GameObject* found = active_->Find(nameOrPath))
        return found;
    return survivors_->Find(nameOrPath);
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const
{
    GameObject* found = nullptr;
    const auto visit = [&found, tag](GameObject& object)
    {
        if (object.CompareTag(tag))
            found = &object;
        return found == nullptr;
    };
    // VisitHierarchy returns false once visit has found a match, so the survivors are searched
    // only when the active scene has none.
    if (active_->VisitHierarchy(false, visit))
        survivors_->VisitHierarchy(false, visit);
    return found;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) const
{
    std::vector<GameObject*> found = active_->FindGameObjectsWithTag(tag);
    for (GameObject* object : survivors_->FindGameObjectsWithTag(tag))
        found.push_back(object);
    return found;
}

void SceneManager::UnloadAll()
{
    requests_.clear();
    Raise(sceneUnloading_, *active_);
    active_->loaded_ = false;
    runtime_.lifecycle().DestroyScene(*active_);
    Raise(sceneUnloaded_, *active_);
    // Hooks of the dying may still make objects anywhere; a few rounds clear them up.
    for (int round = 0; round < 4 && (active_->rootCount() > 0 || survivors_->rootCount() > 0); ++round)
    {
        // Survivors first, so that what their hooks make in the active scene goes in the same
        // round. The limit on rounds ends the loop even if hooks keep making objects.
        runtime_.lifecycle().DestroyScene(*survivors_);
        runtime_.lifecycle().DestroyScene(*active_);
    }
}

} // namespace Engine
