/*
 * Steps an engine runtime frame by frame and checks in which frame routines resume, how they end
 * and who gets their exceptions. The fixture provides a harness with frames of 0.1 seconds and a
 * host for routines. The coroutines record frame numbers, log lines or ticks through references to
 * a test's locals, which must therefore outlive them. A test starts a routine, which runs at once
 * to its first wait, then calls Step and compares the record. Spinner does the same through a
 * behaviour, so that its object's state decides when the routine stops.
 */
#include "platform/async/Routine.h"

#include "platform/async/RoutineHost.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace Async
{
namespace
{

using Engine::Testing::Harness;
using ::testing::ElementsAre;

// Reads the current runtime, so a test case with a harness of its own relies on that harness's
// runtime being the current one.
std::int64_t Frame()
{
    return Engine::Runtime::Current()->time().frameCount();
}

// Sets a flag when destroyed, to see that a stopped routine's locals are cleaned up.
struct Guard
{
    bool& destroyed;
    ~Guard() { destroyed = true; }
};

// The instruction is taken by value, so the coroutine's frame keeps it during the wait. An entry
// in frames shows both that the wait ended and when.
template <class Instruction>
Routine Wait(Instruction instruction, std::vector<std::int64_t>& frames)
{
    co_await instruction;
    frames.push_back(Frame());
}

class RoutineTest : public ::testing::Test
{
protected:
    RoutineTest() : harness(Options()), host(harness.runtime().routines()) {}

    static Harness::Options Options()
    {
        Harness::Options options;
        options.frameDelta = 0.1;
        return options;
    }

    // Must stay declared before host, which refers to this harness's scheduler: members are
    // destroyed in reverse order, so the host can still stop its routines.
    Harness harness;
    RoutineHost host;
};

TEST_F(RoutineTest, EachYieldResumesInItsFrame)
{
    struct Case
    {
        const char* name;
        std::function<Routine(std::vector<std::int64_t>&)> start;
        std::int64_t frame;
    };
    // Game time is 0.1, 0.2 and 0.3 in frames 1 to 3, so a wait of 0.25 seconds ends in frame 3.
    // Zero seconds still take until frame 1, because a wait is not checked in the frame it began.
    // The two conditions turn in frames 4 and 2.
    const Case cases[] = {
        {"next frame", [](auto& f) { return Wait(NextFrame(), f); }, 1},
        {"seconds", [](auto& f) { return Wait(WaitForSeconds(0.25), f); }, 3},
        {"zero seconds", [](auto& f) { return Wait(WaitForSeconds(0), f); }, 1},
        {"fixed step", [](auto& f) { return Wait(WaitForFixedUpdate(), f); }, 1},
        {"end of frame", [](auto& f) { return Wait(WaitForEndOfFrame(), f); }, 1},
        {"until", [](auto& f) { return Wait(WaitUntil([] { return Frame() >= 4; }), f); }, 4},
        {"while", [](auto& f) { return Wait(WaitWhile([] { return Frame() < 2; }), f); }, 2},
    };
    for (const auto& c : cases)
    {
        // A new harness for each case starts the frame count afresh, so the expected frames are
        // absolute numbers.
        Harness local(Options());
        RoutineHost localHost(local.runtime().routines());
        std::vector<std::int64_t> frames;
        localHost.StartCoroutine(c.start(frames));
        local.Step(5);
        EXPECT_THAT(frames, ElementsAre(c.frame)) << c.name;
    }
}

TEST_F(RoutineTest, GameTimeWaitsStopWithTheTimeScaleButRealTimeWaitsDoNot)
{
    std::vector<std::int64_t> game, real;
    // Game time now stands still and never reaches 0.25, while real time grows by 0.1 a frame and
    // passes it in frame 3.
    harness.runtime().time().SetTimeScale(0.0f);
    host.StartCoroutine(Wait(WaitForSeconds(0.25), game));
    host.StartCoroutine(Wait(WaitForSecondsRealtime(0.25), real));
    harness.Step(5);
    EXPECT_TRUE(game.empty());
    EXPECT_THAT(real, ElementsAre(3));
}

// Started in frame n, it ends or throws in frame n + 2, one frame for each wait.
Routine Child(std::vector<std::string>& log, bool fail)
{
    log.push_back("child starts");
    co_await NextFrame();
    co_await NextFrame();
    if (fail)
        throw std::runtime_error("child failed");
    log.push_back("child ends " + std::to_string(Frame()));
}

Routine Parent(std::vector<std::string>& log, bool fail)
{
    log.push_back("parent starts");
    // The child's exception is rethrown at the co_await, so an ordinary try block catches it and
    // the last line is logged either way.
    try
    {
        co_await Child(log, fail);
    }
    catch (const std::runtime_error& e)
    {
        log.push_back(std::string("parent caught ") + e.what());
    }
    log.push_back("parent goes on " + std::to_string(Frame()));
}

TEST_F(RoutineTest, AwaitedRoutineRunsAtOnceAndHandsBackItsEndOrException)
{
    for (bool fail : {false, true})
    {
        std::vector<std::string> log;
        RoutineHandle handle = host.StartCoroutine(Parent(log, fail));
        // Both lines are there before any Step: the parent runs to its co_await, which runs the
        // child to its own first wait.
        EXPECT_THAT(log, ElementsAre("parent starts", "child starts"));
        harness.Step(3);
        EXPECT_TRUE(handle.isDone());
        // The child ends in the second of the three frames stepped, and the parent goes on in that
        // same frame. The first turn starts at frame 0 and gives 3 - 1 = 2, the second starts at 3
        // and gives 6 - 1 = 5.
        const std::int64_t end = harness.runtime().time().frameCount() - 1;
        if (fail)
            EXPECT_THAT(log, ElementsAre("parent starts", "child starts", "parent caught child failed",
                                         "parent goes on " + std::to_string(end)));
        else
            EXPECT_THAT(log, ElementsAre("parent starts", "child starts", "child ends " + std::to_string(end),
                                         "parent goes on " + std::to_string(end)));
    }
    EXPECT_TRUE(harness.unhandledExceptions().empty());
}

Routine Throws()
{
    co_await NextFrame();
    throw std::runtime_error("lost");
}

TEST_F(RoutineTest, EscapingExceptionIsReportedAndTheFrameGoesOn)
{
    std::vector<std::int64_t> frames;
    host.StartCoroutine(Throws());
    // Due in frame 2 (0.2 passes 0.15), one frame after the throw, so its entry proves that frames
    // went on.
    host.StartCoroutine(Wait(WaitForSeconds(0.15), frames));
    harness.Step(2);
    ASSERT_EQ(harness.unhandledExceptions().size(), 1u);
    EXPECT_THAT(harness.Messages(Engine::LogType::Exception), ElementsAre("std::runtime_error: lost"));
    EXPECT_THAT(frames, ElementsAre(2));
}

// The loop has no exit, so the guard's flag is set only when the suspended frame is destroyed from
// outside.
Routine Forever(bool& destroyed, int& ticks)
{
    Guard guard{destroyed};
    while (true)
    {
        ++ticks;
        co_await NextFrame();
    }
}

class Spinner final : public Engine::Behaviour
{
public:
    Spinner(bool& destroyed, int& ticks) : destroyed_(destroyed), ticks_(ticks) {}
    RoutineHandle handle;

protected:
    void Start() override { handle = StartCoroutine(Forever(destroyed_, ticks_)); }

private:
    bool& destroyed_;
    int& ticks_;
};

TEST_F(RoutineTest, BehaviourRoutinesStopWithTheirObjectButNotWhenDisabled)
{
    struct Case
    {
        const char* name;
        std::function<void(Engine::GameObject&, Spinner&)> act;
        bool stops;
        // Total after two more frames: 2 when the routine stopped at once, 4 when it ran through
        // both.
        int ticks;
    };
    const Case cases[] = {
        {"disabled", [](auto&, Spinner& s) { s.SetEnabled(false); }, false, 4},
        {"deactivated", [](Engine::GameObject& o, auto&) { o.SetActive(false); }, true, 2},
        {"parent deactivated",
         [](Engine::GameObject& o, auto&) { o.transform().parent()->gameObject().SetActive(false); }, true,
         2},
        // The object lives to the end of the frame, and its routine with it.
        {"destroyed", [](Engine::GameObject& o, auto&) { Engine::Destroy(o); }, true, 3},
        {"stopped", [](auto&, Spinner& s) { s.StopCoroutine(s.handle); }, true, 2},
        {"all stopped", [](auto&, Spinner& s) { s.StopAllCoroutines(); }, true, 2},
    };
    for (const auto& c : cases)
    {
        bool destroyed = false;
        int ticks = 0;
        Engine::GameObject& parent = harness.activeScene().CreateGameObject("parent");
        Engine::GameObject& object = parent.CreateChild("spinner");
        Spinner& spinner = object.AddComponent<Spinner>(destroyed, ticks);
        harness.Step(2);
        // One tick from Start in the first frame, one from the resume in the second.
        ASSERT_EQ(ticks, 2) << c.name;
        // Copied out because the spinner may be gone by the time the handle is checked.
        RoutineHandle handle = spinner.handle;
        c.act(object, spinner);
        harness.Step(2);
        EXPECT_EQ(handle.isDone(), c.stops) << c.name;
        EXPECT_EQ(destroyed, c.stops) << c.name;
        EXPECT_EQ(ticks, c.ticks) << c.name;
        // Ends the routine that the disabled case leaves running, before the two locals it refers
        // to go out of scope with this turn.
        Engine::Destroy(parent);
        harness.Step();
        EXPECT_TRUE(destroyed);
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused)
{
    bool destroyed = false;
    int ticks = 0;
    Engine::GameObject& object = harness.activeScene().CreateGameObject("off");
    Spinner& spinner = object.AddComponent<Spinner>(destroyed, ticks);
    // Done before the first Step, so Start has not run and the single error comes from the call
    // below. That call still returns a handle, one that is already done.
    object.SetActive(false);
    EXPECT_TRUE(spinner.StartCoroutine(Forever(destroyed, ticks)).isDone());
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(harness.Messages(Engine::LogType::Error).size(), 1u);
}

// Here self is the routine that awaits this one, and stopping it stops this one as its child. A
// running frame is not destroyed under itself, so the body goes on to the co_await and ends there.
Routine StopsItself(RoutineHost& host, RoutineHandle& self, std::vector<std::string>& log)
{
    log.push_back("before");
    host.StopCoroutine(self);
    log.push_back("still running until the next wait");
    co_await NextFrame();
    log.push_back("never");
}

Routine WaitsFor(RoutineHandle other, std::vector<std::string>& log)
{
    co_await other;
    log.push_back("waiter goes on " + std::to_string(Frame()));
}

TEST_F(RoutineTest, StoppedRoutineEndsAtItsNextWaitAndReleasesItsWaiters)
{
    std::vector<std::string> log;
    RoutineHandle self;
    bool destroyed = false;
    int ticks = 0;
    RoutineHandle forever = host.StartCoroutine(Forever(destroyed, ticks));
    host.StartCoroutine(WaitsFor(forever, log));
    harness.Step();
    host.StopCoroutine(forever);
    // The waiter was resumed inside StopCoroutine, so no further Step is needed.
    EXPECT_THAT(log, ElementsAre("waiter goes on 1"));
    log.clear();
    // The lambda gets its data as parameters, which the coroutine's frame keeps; captures would be
    // gone with the temporary lambda.
    self = host.StartCoroutine(
        [](RoutineHost& h, RoutineHandle& s, std::vector<std::string>& l) -> Routine
        {
            // StartCoroutine returns at the first wait. Without this one, StopsItself would run
            // while self is still empty and would stop nothing.
            co_await NextFrame();
            co_await StopsItself(h, s, l);
        }(host, self, log));
    harness.Step(3);
    EXPECT_THAT(log, ElementsAre("before", "still running until the next wait"));
}

TEST_F(RoutineTest, HostGoingStopsItsRoutines)
{
    bool destroyed = false;
    int ticks = 0;
    {
        RoutineHost scoped(harness.runtime().routines());
        scoped.StartCoroutine(Forever(destroyed, ticks));
        harness.Step();
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(harness.runtime().routines().activeCount(), 0u);
}

Routine WaitForLoad(std::shared_ptr<Engine::AsyncOperation> operation, std::vector<std::int64_t>& frames)
{
    co_await operation;
    frames.push_back(Frame());
}

TEST_F(RoutineTest, WaitsForALoadingOperation)
{
    harness.RegisterScene("Scenes/Main", 0, [](Engine::Scene&) {});
    std::vector<std::int64_t> frames;
    host.StartCoroutine(WaitForLoad(harness.runtime().scenes().LoadSceneAsync("Main"), frames));
    harness.Step(3);
    // Ready in frame 1, switched at the end of frame 2, seen by the routine in frame 3.
    EXPECT_THAT(frames, ElementsAre(3));
}

} // namespace
} // namespace Async
