/*
 * Builds the engine's parts in dependency order, steps them through a frame and takes them down
 * again. Step alternates the engine's own work with the callbacks registered for each phase, and
 * leaves destroys, operations and scene loads until after the last phase, when no callback is
 * running. Exceptions caught around callbacks, events and operations go to the logger, so the
 * frame goes on. Shutdown is final: once it has run, Step returns at once.
 */
#include "platform/engine/Runtime.h"

#include "platform/async/MainThreadQueue.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetBundles.h"
#include "platform/engine/AssetLoaders.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Device.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Time.h"

#include <atomic>
#include <stdexcept>
#include <system_error>

namespace Engine
{
namespace
{

std::atomic<Runtime*> current{nullptr};

std::filesystem::path Prepared(const std::filesystem::path& folder)
{
    // The error code decides, not the return value: create_directories also returns false when the
    // folder already exists, which is fine here.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("Runtime: cannot create " + folder.string() + ": " + error.message());
    return folder;
}

} // namespace

Runtime::Runtime(RuntimeOptions options)
{
    if (options.dataRoot.empty())
        throw std::invalid_argument("Runtime: a data root is needed");
    dataRoot_ = Prepared(options.dataRoot);
    const std::filesystem::path assets = options.assetsRoot.empty() ? dataRoot_ : options.assetsRoot;

    mainThread_ = std::make_shared<Async::MainThreadQueue>();
    logger_ = std::make_unique<Logger>(mainThread_);
    // Remembers the runtime that was current before, so that a nested run can hand the place back
    // when it ends.
    previous_ = current.exchange(this);

    time_ = std::make_unique<Time>();
    Application::Options app;
    app.platform = options.platform;
    app.version = options.version;
    app.identifier = options.identifier;
    app.developmentBuild = options.developmentBuild;
    app.privateFilesPath = Prepared(dataRoot_ / "files");
    app.persistentDataPath = Prepared(dataRoot_ / "persistent");
    app.temporaryCachePath = Prepared(dataRoot_ / "cache");
    app.streamingAssetsPath = assets / "StreamingAssets";
    application_ = std::make_unique<Application>(std::move(app));
    device_ = std::make_unique<Device>(dataRoot_ / "device-id");
    prefs_ = std::make_unique<PlayerPrefs>(dataRoot_ / "playerprefs.json");
    lifecycle_ = std::make_unique<Lifecycle>(*this);
    // The order of construction matters from here on: the scheduler takes the clock and the queue,
    // and resources and bundles take the loaders by reference, so those have to exist first.
    routines_ = std::make_unique<Async::Scheduler>(*time_, mainThread_,
                                                   [this](std::exception_ptr e) { ReportException(e); });
    loaders_ = std::make_unique<AssetLoaders>();
    loaders_->Register<TextAsset>("txt", [](const std::string& text)
                                  { return std::make_shared<TextAsset>(TextAsset{text}); });
    resources_ = std::make_unique<Resources>(assets / "Resources", *loaders_, *this);
    bundles_ = std::make_unique<AssetBundles>(application_->streamingAssetsPath() / "AssetBundles", *loaders_,
                                              *this);
    scenes_ = std::make_unique<SceneManager>(*this);
    audio_ = std::make_unique<Audio>();
}

Runtime::~Runtime()
{
    Shutdown();
    // Bundles and resources first: records may hold scene-free state only, but tidy order helps.
    scenes_.reset();
    bundles_.reset();
    resources_.reset();
    routines_.reset();
    lifecycle_.reset();
    // The swap needs a variable it can write to, hence the copy of this. It restores the previous
    // runtime only if this one is still current; a newer one keeps its place.
    Runtime* self = this;
    current.compare_exchange_strong(self, previous_);
}

std::size_t Runtime::NextModuleId()
{
    // One counter serves all runtimes, because module<T>() fixes an id per type once for the whole
    // process. A runtime that asks only for the type with id 1 gets two slots, and slot 0 stays
    // empty.
    static std::atomic<std::size_t> next{0};
    return next++;
}

Runtime* Runtime::Current()
{
    return current.load();
}

void Runtime::Shutdown()
{
    if (shutDown_)
        return;
    // Set before the work starts, so a destroy hook that calls Shutdown again returns at once.
    // Objects go first, while routines and the queue still exist for their hooks to use.
    shutDown_ = true;
    scenes_->UnloadAll();
    operations_.clear();
    routines_->Clear();
    mainThread_->Close();
    for (auto& phase : phases_)
        phase.Clear();
}

void Runtime::Step(double deltaSeconds)
{
    if (shutDown_)
        return;
    if (inFrame_)
        throw std::logic_error("Runtime: Step was called from inside a frame");
    // Clears the flag on every way out, including the early return while paused and an exception;
    // otherwise the next Step would be refused.
    struct FrameGuard
    {
        bool& flag;
        explicit FrameGuard(bool& f) : flag(f) { flag = true; }
        ~FrameGuard() { flag = false; }
    } guard(inFrame_);
    if (application_->isPaused())
    {
        time_->AdvanceRealtime(deltaSeconds);
        return;
    }
    time_->BeginFrame(deltaSeconds);
    RunPhase(FramePhase::Input);

    lifecycle_->FlushStarts();
    // Runs as often as the clock says, possibly not at all: with a time scale of zero, no fixed
    // step comes due.
    while (time_->BeginFixedStep())
    {
        lifecycle_->RunFixedUpdate();
        RunPhase(FramePhase::FixedUpdate);
        routines_->RunFixedStep();
    }
    time_->EndFixedSteps();

    lifecycle_->FlushStarts();
    lifecycle_->RunUpdate();
    RunPhase(FramePhase::Update);

    routines_->RunFrame();
    RunPhase(FramePhase::Routines);

    RunPhase(FramePhase::TimersAndTweens);

    lifecycle_->RunLateUpdate();
    RunPhase(FramePhase::LateUpdate);

    mainThread_->RunPending([this](std::exception_ptr e) { ReportException(e); });
    RunPhase(FramePhase::MainThreadQueue);

    routines_->RunEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
    // Destroyed objects are gone before operations advance, and the scene switch comes last, so a
    // load asked for during the frame cannot pull objects away from under it.
    lifecycle_->ProcessDestroys();
    AdvanceOperations();
    scenes_->ProcessLoads();
}

void Runtime::RunPhase(FramePhase phase)
{
    phases_[static_cast<int>(phase)].Invoke();
}

ScopedConnection Runtime::AddFrameCallback(FramePhase phase, std::function<void()> callback)
{
    if (!callback)
        throw std::invalid_argument("Runtime: a frame callback is needed");
    return phases_[static_cast<int>(phase)].Add(
        [this, callback = std::move(callback)]
        {
            // Each callback has its own try, so one that throws does not keep the later ones of
            // the phase from running.
            try
            {
                callback();
            }
            catch (...)
            {
                ReportException(std::current_exception());
            }
        });
}

void Runtime::TrackOperation(std::shared_ptr<AsyncOperation> operation)
{
    if (operation && !operation->isDone())
        operations_.push_back(std::move(operation));
}

void Runtime::AdvanceOperations()
{
    // Operations asked for during this pass wait for the next frame.
    auto due = std::move(operations_);
    // A moved-from vector has no guaranteed contents; clearing it makes sure that this pass starts
    // with an empty list.
    operations_.clear();
    for (auto& operation : due)
    {
        try
        {
            operation->Advance();
        }
        catch (...)
        {
            ReportException(std::current_exception());
        }
        // An operation that threw but is not done is kept and tried again next frame. Operations
        // tracked during the pass may already stand ahead of it in the list.
        if (!operation->isDone())
            operations_.push_back(std::move(operation));
    }
}

void Runtime::SetPaused(bool paused)
{
    if (application_->paused_ == paused)
        return;
    // Stored before anyone is told, so hooks and handlers that read the state see the new value,
    // and a handler that sets the same value again ends at the check above.
    application_->paused_ = paused;
    lifecycle_->BroadcastPause(paused);
    try
    {
        application_->pauseChanged_.Invoke(paused);
    }
    catch (...)
    {
        ReportException(std::current_exception());
    }
}

void Runtime::SetFocused(bool focused)
{
    if (application_->focused_ == focused)
        return;
    application_->focused_ = focused;
    lifecycle_->BroadcastFocus(focused);
    try
    {
        application_->focusChanged_.Invoke(focused);
    }
    catch (...)
    {
        ReportException(std::current_exception());
    }
}

void Runtime::RaiseQuit()
{
    lifecycle_->BroadcastQuit();
    try
    {
        application_->quitting_.Invoke();
    }
    catch (...)
    {
        ReportException(std::current_exception());
    }
    // Saving comes last so that preferences changed by quit hooks and handlers are included; a
    // handler that throws does not prevent it.
    prefs_->Save();
}

void Runtime::RaiseLowMemory()
{
    try
    {
        application_->lowMemory_.Invoke();
    }
    catch (...)
    {
        ReportException(std::current_exception());
    }
}

void Runtime::Destroy(Object& object)
{
    lifecycle_->MarkForDestroy(object);
}

void Runtime::ReportException(std::exception_ptr exception)
{
    logger_->ReportUnhandled(exception);
}

void Destroy(Object& object)
{
    // Uses the object's own runtime, not Current(), so the right one does it when two runtimes are
    // alive.
    object.runtime().Destroy(object);
}

void Destroy(Object* object)
{
    if (object != nullptr)
        Destroy(*object);
}

} // namespace Engine
