#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Runtime;

// A scene that could not be built: its builder or a sceneBuilt handler (the container's) threw.
// Its objects have gone without waking and it never starts. A handler that takes the failure
// (opens an error scene) sets handled.
struct SceneStartFailure
{
    Scene& scene;
    std::exception_ptr error;
    bool handled = false;
};

// Scenes by name and build index, each made by a builder function; one active scene at a time,
// plus the scene of the objects that survive loads (DontDestroyOnLoad).
//
// A load takes effect at the end of the frame, after the destroys. The switch runs:
// sceneUnloading(old) → the old scene's objects get OnDisable and OnDestroy and go →
// sceneUnloaded(old, now empty) → the builder fills the new scene → sceneBuilt(new) (the
// hierarchy is complete and nothing is awake yet: the container injects here) → Awake and
// OnEnable in hierarchy order → sceneLoaded(new). Start follows in the next frame. An
// asynchronous load reports progress 0.9 one frame and switches at the end of the next one.
// When the builder or a sceneBuilt handler throws, the scene is never started: its objects go
// without any hook, the error is reported, and sceneStartFailed is raised instead of
// sceneLoaded; when no handler takes the failure, the app quits with status 1.
//
// For the container: scene components by type are Scene::FindComponent(s)<T>(true) (inactive
// objects included, hierarchy order); a new object with a component is
// activeScene().CreateGameObject(name).AddComponent<T>(), or dontDestroyOnLoadScene() instead
// for one that survives loads, inside a DeferAwake to inject before Awake; templates come from
// Resources::Instantiate; the tick list joins with Runtime::AddFrameCallback(FramePhase::Update).
class SceneManager
{
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // path: "Scenes/Main" (the scene's name is "Main"), or a plain name. A path, name or index
    // registered twice is an error (std::invalid_argument).
    void Register(std::string path, int buildIndex, Builder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(registrations_.size()); }
    bool IsRegistered(std::string_view nameOrPath) const;

    // By path or name, or by build index; an unknown scene is an error (std::invalid_argument).
    void LoadScene(std::string_view nameOrPath);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // An empty scene named "Untitled" until the first load.
    Scene& activeScene() const { return *active_; }
    Scene& dontDestroyOnLoadScene() const { return *survivors_; }
    // Moves a root object (with its children) to the survivors' scene. A child object is left
    // where it is, with a warning.
    void DontDestroyOnLoad(GameObject& object);

    Sink<Scene&> sceneUnloading() { return sceneUnloading_; }
    Sink<Scene&> sceneUnloaded() { return sceneUnloaded_; }
    Sink<Scene&> sceneBuilt() { return sceneBuilt_; }
    Sink<Scene&> sceneLoaded() { return sceneLoaded_; }
    Sink<SceneStartFailure&> sceneStartFailed() { return sceneStartFailed_; }

    // Look-ups over the loaded scenes (the active one, then the survivors), in hierarchy order.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        if (T* found = active_->FindComponent<T>(includeInactive))
            return found;
        return survivors_->FindComponent<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> result = active_->FindComponents<T>(includeInactive);
        for (T* found : survivors_->FindComponents<T>(includeInactive))
            result.push_back(found);
        return result;
    }

private:
    friend class Runtime;
    class LoadOperation;

    struct Registration
    {
        std::string path;
        std::string name;
        int buildIndex;
        Builder builder;
    };

    struct Request
    {
        const Registration* scene;
        std::shared_ptr<LoadOperation> operation;
    };

    const Registration& Resolve(std::string_view nameOrPath) const;
    const Registration& Resolve(int buildIndex) const;
    std::shared_ptr<AsyncOperation> Queue(const Registration& scene, bool async);
    void Switch(const Registration& scene);
    void Fail(std::exception_ptr error);
    // End of the frame: carries out the queued loads.
    void ProcessLoads();
    // Shutdown: every scene's objects go, survivors included.
    void UnloadAll();
    void Raise(Event<Scene&>& event, Scene& scene);

    Runtime& runtime_;
    std::vector<std::unique_ptr<Registration>> registrations_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> survivors_;
    std::deque<Request> requests_;
    Event<Scene&> sceneUnloading_;
    Event<Scene&> sceneUnloaded_;
    Event<Scene&> sceneBuilt_;
    Event<Scene&> sceneLoaded_;
    Event<SceneStartFailure&> sceneStartFailed_;
};

} // namespace Engine
