#pragma once

#include "platform/engine/Event.h"
#include "platform/engine/FramePhase.h"
#include "platform/engine/RuntimePlatform.h"

#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Async
{
class MainThreadQueue;
class Scheduler;
}

namespace Engine
{

class Application;
class AssetBundles;
class Audio;
class AssetLoaders;
class AsyncOperation;
class Device;
class Lifecycle;
class Logger;
class Object;
class PlayerPrefs;
class Resources;
class SceneManager;
class Time;

struct RuntimeOptions
{
    // Writable root: "files" (private files), "persistent", "cache", the preferences and the
    // device id live under it. Created when missing.
    std::filesystem::path dataRoot;
    // Shipped data: "Resources" and "StreamingAssets" under it. Empty: the data root.
    std::filesystem::path assetsRoot;
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string version = "0.1.0";
    std::string identifier = "com.kestrix.tarnwick";
    bool developmentBuild = false;
};

// The engine of one run: it owns the scenes, the clock, the main-thread queue, the log,
// routines, resources and bundles, the application and device facts, the preferences, the
// global audio state and the per-run state of the modules above it, and steps the frame:
//   input → fixed steps (FixedUpdate, routines waiting for a fixed step) → Update → routines →
//   timers and tweens → LateUpdate → main-thread queue → end of frame (routines waiting for it,
//   end-of-frame callbacks, destroys, loading operations, then the scene switch).
// Start runs for new behaviours before the fixed steps and again before Update. While the app is
// paused no frame runs; only real time advances. Modules that are not the engine's (input, UI,
// tweens, timers, the container's tick) plug in with AddFrameCallback.
//
// Runtime::Current() is the one static access point, set for the runtime's lifetime: Debug,
// task awaitables and Destroy need a runtime without being handed one. Everything else gets
// references.
class Runtime
{
public:
    explicit Runtime(RuntimeOptions options);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime* Current();

    // One frame with the given real delta in seconds; not from inside a frame.
    void Step(double deltaSeconds);

    // Lifecycle events from the front end or tests. Each reaches the behaviour hooks and then
    // the application's event; repeating the current state does nothing.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // OnApplicationQuit, the quitting event, and a save of the preferences.
    void RaiseQuit();
    void RaiseLowMemory();

    // Runs callback in every frame's phase after the phase's own work, in registration order.
    // Added during a frame, it runs from the phase's next run; an exception is reported as
    // unhandled and the frame goes on. It stays registered while the connection is kept.
    [[nodiscard]] ScopedConnection AddFrameCallback(FramePhase phase, std::function<void()> callback);

    // Deferred to the end of the frame; harmless for an object already marked. A destroyed
    // GameObject takes its children and components with it.
    void Destroy(Object& object);

    // Logs an exception that escaped game code and raises the unhandled-exception event.
    void ReportException(std::exception_ptr exception);

    // Advances the operation at the end of every frame until it is done.
    void TrackOperation(std::shared_ptr<AsyncOperation> operation);

    // Destroys every object (with hooks) and stops routines; the destructor calls it.
    void Shutdown();

    Time& time() const { return *time_; }
    SceneManager& scenes() const { return *scenes_; }
    Application& application() const { return *application_; }
    Device& device() const { return *device_; }
    PlayerPrefs& prefs() const { return *prefs_; }
    Logger& logger() const { return *logger_; }
    Async::MainThreadQueue& mainThread() const { return *mainThread_; }
    // For workers that keep the queue beyond a call.
    std::shared_ptr<Async::MainThreadQueue> mainThreadQueue() const { return mainThread_; }
    Async::Scheduler& routines() const { return *routines_; }
    AssetLoaders& loaders() const { return *loaders_; }
    Resources& resources() const { return *resources_; }
    AssetBundles& bundles() const { return *bundles_; }
    Lifecycle& lifecycle() const { return *lifecycle_; }
    Audio& audio() const { return *audio_; }
    const std::filesystem::path& dataRoot() const { return dataRoot_; }

    // The run's one T of a module above the engine (such as the drawing settings), made from the
    // runtime on first use and destroyed with it. The engine needs to know nothing of T.
    template <class T>
    T& module() const;

private:
    void RunPhase(FramePhase phase);
    void AdvanceOperations();

    std::filesystem::path dataRoot_;
    std::shared_ptr<Async::MainThreadQueue> mainThread_;
    std::unique_ptr<Logger> logger_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<PlayerPrefs> prefs_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<Async::Scheduler> routines_;
    std::unique_ptr<AssetLoaders> loaders_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<AssetBundles> bundles_;
    std::unique_ptr<SceneManager> scenes_;
    struct ModuleBase
    {
        virtual ~ModuleBase() = default;
    };
    template <class T>
    struct Module final : ModuleBase
    {
        explicit Module(Runtime& runtime) : value(runtime) {}
        T value;
    };
    static std::size_t NextModuleId();
    mutable std::vector<std::unique_ptr<ModuleBase>> modules_;
    std::unique_ptr<Audio> audio_;
    std::array<Event<>, FramePhaseCount> phases_;
    std::vector<std::shared_ptr<AsyncOperation>> operations_;
    Runtime* previous_ = nullptr;
    bool shutDown_ = false;
    bool inFrame_ = false;
};

template <class T>
T& Runtime::module() const
{
    static const std::size_t id = NextModuleId();
    if (id >= modules_.size())
        modules_.resize(id + 1);
    std::unique_ptr<ModuleBase>& slot = modules_[id];
    if (!slot)
        slot = std::make_unique<Module<T>>(const_cast<Runtime&>(*this));
    return static_cast<Module<T>&>(*slot).value;
}

// Destroy(object) for code that holds no runtime: the object's own runtime does it.
void Destroy(Object& object);
void Destroy(Object* object);

} // namespace Engine
