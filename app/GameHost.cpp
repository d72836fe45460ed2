#include "app/GameHost.h"

#include "app/DataFolderLock.h"
#include "app/SimulatedClock.h"
#include "board/worlds/AssetBundleLoader.h"
#include "composition/project/AdsInstaller.h"
#include "composition/project/GlobalInstaller.h"
#include "composition/project/LocalPlatformInstaller.h"
#include "core/save/SavePath.h"
#include "platform/di/Installer.h"
#include "platform/di/ProjectContext.h"
#include "platform/engine/Device.h"
#include "platform/engine/HeadlessFrontEnd.h"
#include "platform/engine/Logger.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/runtime/WallClock.h"
#include "platform/ui/EventSystem.h"
#include "platform/window/WindowFrontEnd.h"
#include "scenes/SceneRegistry.h"

#include <cmath>
#include <cstdio>

namespace Zoravel::App
{

namespace
{
constexpr double FrameStep = 1.0 / 60.0;
// How far ahead of a headless run's clock its timeline is kept: the save throttle's interval.
const Engine::TimeSpan ClockLead = Engine::TimeSpan::FromSeconds(15);

// The frame limit of a run with --frames or --seconds; 0: none.
std::int64_t MaxFrames(const LaunchOptions& options)
{
    if (options.frames)
        return *options.frames;
    if (options.seconds)
        return static_cast<std::int64_t>(std::ceil(*options.seconds / FrameStep - 1e-9));
    return 0;
}
} // namespace

GameHost::GameHost(const LaunchOptions& options, std::filesystem::path assetsRoot)
    : lock_(options.dataDir.empty() ? nullptr : std::make_unique<DataFolderLock>(options.dataDir)),
      options_(options)
{
    Engine::RuntimeOptions engine;
    engine.dataRoot = options.dataDir;
    engine.assetsRoot = std::move(assetsRoot);
    // The released version: the remote forced and optional update versions default to it.
    engine.version = "1.0.0";
    runtime_ = std::make_unique<Engine::Runtime>(engine);
    events_ = std::make_unique<Engine::EventSystem>(*runtime_);
    // A new engine resolves its own save folder and bundle loader.
    Kestrix::SaveData::SavePath::Reset();
    Game::AssetBundleLoader::ResetInstance();

    runtime_->logger().SetEchoToStderr(options.log);
    Engine::Device& device = runtime_->device();
    if (options.language)
        device.SetSystemLanguage(*options.language);
    if (options.screenWidth && options.screenHeight)
        device.SetScreenSize(*options.screenWidth, *options.screenHeight);

    if (!options_.headless)
    {
        try
        {
            window_ = std::make_unique<Engine::WindowFrontEnd>(
                *runtime_, *events_, Engine::WindowFrontEnd::Options{.maxFrames = MaxFrames(options_)});
        }
        catch (const Engine::WindowError& e)
        {
            std::fprintf(stderr, "tarnwick: %s: running headless\n", e.what());
            options_.headless = true;
        }
    }

    Scenes::RegisterGameContent(*runtime_);

    Installer::LocalRunOptions run;
    run.remoteConfigFile = options.remoteConfigFile;
    run.savedGamesFolder = options.savedGamesDir;
    run.adNetwork = options.adNetwork;
    run.storeScriptFile = options.storeScriptFile;
    run.agreePrivacy = options.agreePrivacy;
    run.caFile = options.caFile;
    run.loopbackOnly = options.loopbackOnly;
    run.cloudDir = options.cloudDir;
    run.cloudUrl = options.cloudUrl;
    run.packagesFile = options.packagesFile;
    run.links = options.links;
    run.referralApi = options.referralApi;
    run.autoplay = options_.headless && options.autoplay;
    run.testScenario = options.testScenario;
    std::vector<std::unique_ptr<Di::Installer>> installers;
    installers.push_back(
        std::make_unique<Installer::LocalPlatformInstaller>(*runtime_, *events_, std::move(run)));
    installers.push_back(std::make_unique<Installer::GlobalInstaller>(*runtime_, options.log, options.environmentFile));
    installers.push_back(std::make_unique<Installer::AdsInstaller>());
    projectContext_ = std::make_unique<Di::ProjectContext>(*runtime_, std::move(installers));

    runtime_->scenes().LoadScene(0);
}

GameHost::~GameHost()
{
    // Scene objects go with their hooks while the project services still stand, then the
    // project container, the window and the input, then the loader that outlives the
    // containers, then the engine.
    runtime_->Shutdown();
    projectContext_.reset();
    window_.reset();
    events_.reset();
    Game::AssetBundleLoader::ResetInstance();
    Kestrix::SaveData::SavePath::Reset();
    runtime_.reset();
    lock_.reset();
}

std::int64_t GameHost::Run()
{
    if (window_)
        return window_->Run();

    // Headless frames as fast as possible simulate time: the wall clock follows them, so that what
    // counts wall-clock time (the save throttle, the exit stamps, expiries) sees the same minutes
    // as what counts game time, and the timeline goes on from where the last such run ended.
    const SimulatedClock timeline(options_.dataDir / "simulated-clock");
    Engine::ScopedConnection simulatedClock;
    // A clock fixed before the run (its caller's own timeline) stays where the run leaves it.
    const bool clockWasFixed = Engine::WallClock::IsFixed();
    if (!options_.realtime)
    {
        const Engine::DateTime start = timeline.Start(Engine::WallClock::UtcNow());
        Engine::WallClock::SetUtcNow(start);
        Engine::Time& time = runtime_->time();
        // Frames stepped before the run (by its caller) are already behind the start: the clock
        // counts from here, not from the first frame.
        const double startedAt = time.realtimeSinceStartupAsDouble();
        // The timeline is kept a little ahead of the clock, so that whatever a save stamps is never
        // later than where the next run starts, even when this one is killed.
        Engine::DateTime keptUntil = Engine::DateTime::MinValue();
        simulatedClock = runtime_->AddFrameCallback(Engine::FramePhase::Input,
                                                    [start, startedAt, &time, &timeline, keptUntil]() mutable
                                                    {
                                                        const Engine::DateTime now =
                                                            start + Engine::TimeSpan::FromSeconds(
                                                                        time.realtimeSinceStartupAsDouble() -
                                                                        startedAt);
                                                        Engine::WallClock::SetUtcNow(now);
                                                        if (now >= keptUntil)
                                                        {
                                                            keptUntil = now + ClockLead;
                                                            timeline.Save(keptUntil);
                                                        }
                                                    });
    }
    struct ClockRelease
    {
        const SimulatedClock* timeline;
        bool keepFixed;
        ~ClockRelease()
        {
            if (timeline == nullptr)
                return;
            timeline->Save(Engine::WallClock::UtcNow());
            if (!keepFixed)
                Engine::WallClock::Reset();
        }
    } release{options_.realtime ? nullptr : &timeline, clockWasFixed};

    Engine::HeadlessFrontEnd::Options frontEnd;
    frontEnd.step = FrameStep;
    frontEnd.paced = options_.realtime;
    frontEnd.maxFrames = MaxFrames(options_);
    return Engine::HeadlessFrontEnd(*runtime_).Run(frontEnd);
}

} // namespace Zoravel::App
