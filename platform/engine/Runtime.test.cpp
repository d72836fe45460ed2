/*
 * Tests the frame loop, the clock, pausing, the main-thread queue, frame callbacks, the
 * application's folders and events, and per-run modules. Each test drives a harness frame by frame
 * and compares what was recorded with what should have happened by then. Hooks, routines and
 * callbacks write to one shared journal, so their order across different parts of the engine can
 * be checked as a single list.
 */
#include "platform/engine/Runtime.h"

#include "platform/async/Routine.h"
#include "platform/async/RoutineHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

namespace Engine
{
namespace
{

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

class PhaseProbe final : public Behaviour
{
public:
    explicit PhaseProbe(Journal& journal) : journal_(journal) {}

protected:
    void FixedUpdate() override { journal_.push_back("FixedUpdate hook"); }
    void Update() override { journal_.push_back("Update hook"); }
    void LateUpdate() override { journal_.push_back("LateUpdate hook"); }
    void OnDestroy() override { journal_.push_back("destroy"); }

private:
    Journal& journal_;
};

// The tag argument only selects the overload. The coroutine keeps a reference to the journal, not
// a copy, so the journal has to live until the routine has finished.
Async::Routine WaitThenNote(Journal& journal, Async::WaitForFixedUpdate)
{
    co_await Async::WaitForFixedUpdate();
    journal.push_back("routine after fixed step");
}

Async::Routine WaitThenNote(Journal& journal, Async::NextFrame)
{
    co_await Async::NextFrame();
    journal.push_back("routine next frame");
}

Async::Routine WaitThenNote(Journal& journal, Async::WaitForEndOfFrame)
{
    // Waits twice: it resumes with the frame's routines and then waits for the end of that same
    // frame, so its note is due in the measured Step, not one frame later.
    co_await Async::NextFrame();
    co_await Async::WaitForEndOfFrame();
    journal.push_back("routine end of frame");
}

TEST(Runtime, RunsTheFramePhasesInOrder)
{
    Testing::Harness::Options options;
    // Equal to the fixed step of 0.02 seconds, so the measured frame holds exactly one fixed step
    // and each fixed entry appears once.
    options.frameDelta = 0.02;
    Journal journal;
    Testing::Harness harness(options);
    Runtime& runtime = harness.runtime();
    harness.RegisterScene("Next", 0, [](Scene&) {});
    GameObject& object = harness.activeScene().CreateGameObject("probe");
    object.AddComponent<PhaseProbe>(journal);
    harness.Step();
    // Drops what the first frame wrote, so the list below describes one frame only.
    journal.clear();

    std::vector<ScopedConnection> connections;
    // EndOfFrame is registered first although it runs last: the order in the journal has to come
    // from the phases, not from the registration.
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::EndOfFrame, "EndOfFrame"},   {FramePhase::Input, "Input"},
        {FramePhase::FixedUpdate, "FixedUpdate"}, {FramePhase::Update, "Update"},
        {FramePhase::Routines, "Routines"},       {FramePhase::TimersAndTweens, "TimersAndTweens"},
        {FramePhase::LateUpdate, "LateUpdate"},   {FramePhase::MainThreadQueue, "MainThreadQueue"},
    };
    // The connections are kept in the vector until the test ends; a dropped one would take its
    // callback away before the frame runs.
    for (const auto& [phase, name] : phases)
        connections.emplace_back(runtime.AddFrameCallback(phase, [&journal, name = std::string(name)]
                                                          { journal.push_back(name); }));
    Async::RoutineHost host(runtime.routines());
    host.StartCoroutine(WaitThenNote(journal, Async::WaitForFixedUpdate()));
    host.StartCoroutine(WaitThenNote(journal, Async::NextFrame()));
    host.StartCoroutine(WaitThenNote(journal, Async::WaitForEndOfFrame()));
    runtime.mainThread().Post([&] { journal.push_back("posted"); });
    // Only marks the object. The probe still gets all its hooks in the coming frame, and "destroy"
    // appears after the end-of-frame callbacks.
    Destroy(object);
    connections.emplace_back(
        runtime.scenes().sceneLoaded().Add([&](Scene&) { journal.push_back("scene switch"); }));
    runtime.scenes().LoadScene("Next");

    harness.Step();
    EXPECT_THAT(journal,
                ElementsAre("Input", "FixedUpdate hook", "FixedUpdate", "routine after fixed step",
                            "Update hook", "Update", "routine next frame", "Routines", "TimersAndTweens",
                            "LateUpdate hook", "LateUpdate", "posted", "MainThreadQueue",
                            "routine end of frame", "EndOfFrame", "destroy", "scene switch"));
}

TEST(Runtime, GameTimeFollowsScaledClampedDeltaAndFixedStepsFollowGameTime)
{
    struct Case
    {
        double delta;
        float scale;
        int frames;
        double time;
        std::int64_t fixedSteps;
    };
    // In the second row 4 frames of 0.05 at half speed give 4 x 0.025 = 0.1 seconds of game time,
    // and 0.1 / 0.02 = 5 fixed steps. The clamped row gives 3 x 1/3 = 1 second and 50 steps.
    const Case cases[] = {
        {0.05, 1.0f, 4, 0.2, 10},        {0.05, 0.5f, 4, 0.1, 5},
        {0.05, 0.0f, 4, 0.0, 0},         {1.0, 1.0f, 3, 1.0, 50}, // each frame clamped to a third of a second
        {1.0 / 60.0, 1.0f, 60, 1.0, 50},
    };
    for (const auto& c : cases)
    {
        Testing::Harness::Options options;
        options.frameDelta = c.delta;
        Testing::Harness harness(options);
        Time& time = harness.runtime().time();
        time.SetTimeScale(c.scale);
        harness.Step(c.frames);
        EXPECT_NEAR(time.timeAsDouble(), c.time, 1e-9) << c.delta << " x" << c.scale;
        EXPECT_EQ(time.fixedStepCount(), c.fixedSteps) << c.delta << " x" << c.scale;
        EXPECT_NEAR(time.fixedTimeAsDouble(), c.fixedSteps * 0.02, 1e-9);
        // Real time is neither scaled nor clamped: the clamped row reaches 3 seconds here against
        // 1 second of game time.
        EXPECT_NEAR(time.realtimeSinceStartupAsDouble(), c.delta * c.frames, 1e-9);
        EXPECT_EQ(time.frameCount(), c.frames);
    }
}

TEST(Runtime, NoFrameRunsWhilePausedButRealTimeGoesOn)
{
    // Declared before the harness, so it is destroyed after it: the probe is still alive at the
    // end and writes "destroy" while the harness goes down.
    Journal journal;
    Testing::Harness harness;
    harness.activeScene().CreateGameObject("probe").AddComponent<PhaseProbe>(journal);
    harness.StepSeconds(1.0);
    Time& time = harness.runtime().time();
    const double gameTime = time.fixedTimeAsDouble();
    const auto frames = time.frameCount();
    journal.clear();

    harness.Pause();
    harness.StepSeconds(5.0);
    EXPECT_TRUE(journal.empty());
    // Exact equality is right for these doubles, because nothing may be added to game time during
    // the pause.
    EXPECT_EQ(time.fixedTimeAsDouble(), gameTime);
    EXPECT_EQ(time.frameCount(), frames);
    // One second before the pause and five during it.
    EXPECT_NEAR(time.realtimeSinceStartupAsDouble(), 6.0, 1e-6);

    harness.Resume();
    harness.StepSeconds(1.0);
    // The five paused seconds are not caught up, so game time is about 1 + 1 = 2. Fixed time moves
    // in steps of 0.02 and may lag by one, hence the tolerance just above that.
    EXPECT_NEAR(time.fixedTimeAsDouble(), 2.0, 0.021);
}

TEST(Runtime, MainThreadQueueRunsWorkFromOtherThreadsInOrderOnTheMainThread)
{
    Testing::Harness harness;
    Runtime& runtime = harness.runtime();
    std::vector<int> seen;
    bool allOnMain = true;
    const auto mainId = std::this_thread::get_id();
    // The worker holds the queue by shared pointer. It only passes on references to seen and
    // allOnMain; the posted work touches them later, on the main thread, so they need no lock.
    std::thread worker(
        [queue = runtime.mainThreadQueue(), &seen, &allOnMain, mainId]
        {
            EXPECT_FALSE(queue->IsMainThread());
            for (int i = 0; i < 100; ++i)
                queue->Post(
                    [i, &seen, &allOnMain, mainId]
                    {
                        seen.push_back(i);
                        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                    });
        });
    worker.join();
    // Posting alone runs nothing, even after the worker has finished; the work waits for the
    // frame.
    EXPECT_TRUE(seen.empty());
    harness.Step();
    ASSERT_EQ(seen.size(), 100u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(allOnMain);

    // Work posted while the queue runs waits a frame; after shutdown posts are dropped.
    runtime.mainThread().Post([&] { runtime.mainThread().Post([&] { seen.push_back(-1); }); });
    // This frame runs the outer work, which posts the inner one, so the size stays at 100. The
    // next frame appends the -1.
    harness.Step();
    EXPECT_EQ(seen.size(), 100u);
    harness.Step();
    EXPECT_EQ(seen.back(), -1);
    // A reference of its own keeps the queue usable after Shutdown, where Post returns false for
    // work it does not take.
    auto queue = runtime.mainThreadQueue();
    runtime.Shutdown();
    EXPECT_FALSE(queue->Post([] {}));
}

TEST(Runtime, FrameCallbacksReportTheirExceptionsAndJoinAtTheNextRun)
{
    Testing::Harness harness;
    Runtime& runtime = harness.runtime();
    int later = 0;
    ScopedConnection added;
    ScopedConnection failing = runtime.AddFrameCallback(FramePhase::Update,
                                                        [&]
                                                        {
                                                            // The callback runs in every frame, so without this
                                                            // check it would register another counter each time.
                                                            // A default ScopedConnection counts as not
                                                            // connected.
                                                            if (!added.Connected())
                                                                added = runtime.AddFrameCallback(
                                                                    FramePhase::Update, [&] { ++later; });
                                                            throw std::runtime_error("tick failed");
                                                        });
    harness.Step();
    EXPECT_EQ(later, 0);
    harness.Step();
    EXPECT_EQ(later, 1);
    // The failing callback threw in both frames, yet it stayed registered and did not stop the
    // counter that runs after it.
    EXPECT_EQ(harness.unhandledExceptions().size(), 2u);
    failing.Disconnect();
    added.Disconnect();
    harness.Step();
    EXPECT_EQ(later, 1);
}

TEST(Runtime, FoldersComeFromTheDataRootAndUrlsAreRecorded)
{
    Testing::Harness harness;
    Application& app = harness.runtime().application();
    const auto root = harness.runtime().dataRoot();
    for (const auto& folder : {app.privateFilesPath(), app.persistentDataPath(), app.temporaryCachePath()})
    {
        // Nothing in the test creates these folders; the runtime's constructor did.
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_EQ(folder.parent_path(), root);
    }
    std::string handed;
    ScopedConnection connection = app.urlOpened().Add([&](const std::string& url) { handed = url; });
    app.OpenURL("mailto:someone@example.com");
    EXPECT_THAT(app.openedUrls(), ElementsAre("mailto:someone@example.com"));
    EXPECT_EQ(handed, "mailto:someone@example.com");
    EXPECT_FALSE(app.isQuitRequested());
    app.Quit();
    // Quit only records the request. The runtime is still working afterwards, as the low-memory
    // event below shows.
    EXPECT_TRUE(app.isQuitRequested());
    int warnings = 0;
    ScopedConnection lowMemory = app.lowMemory().Add([&] { ++warnings; });
    harness.runtime().RaiseLowMemory();
    EXPECT_EQ(warnings, 1);
}

// A module's state: one per runtime and type, made on first use, gone with its runtime.
struct CountedModule
{
    // The counter is shared by all runtimes, so it shows both that nothing is made early and that
    // nothing stays behind.
    explicit CountedModule(Runtime& owner) : runtime(&owner) { ++alive; }
    ~CountedModule() { --alive; }
    Runtime* runtime;
    int value = 0;
    static inline int alive = 0;
};
struct OtherModule
{
    explicit OtherModule(Runtime&) {}
    int value = 0;
};

TEST(Runtime, ModulesAreOnePerRunMadeOnFirstUseAndGoWithTheRun)
{
    {
        Testing::Harness first;
        Testing::Harness second;
        EXPECT_EQ(CountedModule::alive, 0) << "nothing made before it is asked for";
        first.runtime().module<CountedModule>().value = 1;
        first.runtime().module<OtherModule>().value = 3;
        // Both runtimes use the same slot number for this type but have separate slot lists, so
        // the 2 written here leaves the first runtime's 1 alone.
        second.runtime().module<CountedModule>().value = 2;
        EXPECT_EQ(CountedModule::alive, 2);
        EXPECT_EQ(first.runtime().module<CountedModule>().value, 1);
        EXPECT_EQ(first.runtime().module<CountedModule>().runtime, &first.runtime());
        EXPECT_EQ(second.runtime().module<CountedModule>().value, 2);
        EXPECT_EQ(first.runtime().module<OtherModule>().value, 3);
        // This read makes the second runtime's OtherModule on the spot, so it shows the default 0
        // and not the 3 of the first.
        EXPECT_EQ(second.runtime().module<OtherModule>().value, 0);
    }
    // Both harnesses ended with the block, and their modules with them.
    EXPECT_EQ(CountedModule::alive, 0);
}

} // namespace
} // namespace Engine
