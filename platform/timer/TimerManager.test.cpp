/*
 * Drives a TimerManager through a test harness in frames of 0.1 s and checks when callbacks fire.
 * A test registers timers whose callbacks add to a counter or a list, steps the harness a set
 * number of frames and compares the result. Handles are kept in locals because a timer whose
 * handle is destroyed is cancelled, which one test does on purpose.
 */
#include "platform/timer/TimerManager.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Timers
{
namespace
{

using ::testing::ElementsAre;

// Frames of 0.1 s keep the arithmetic readable.
class TimerManagerTest : public ::testing::Test
{
protected:
    TimerManagerTest() : harness(Options()), timers(harness.runtime()) {}

    static Engine::Testing::Harness::Options Options()
    {
        Engine::Testing::Harness::Options options;
        options.frameDelta = 0.1;
        return options;
    }

    int fired = 0;
    // Declared before timers, so the runtime exists when the manager is built and until it is
    // destroyed.
    Engine::Testing::Harness harness;
    TimerManager timers;
};

TEST_F(TimerManagerTest, OneShotFiresOnceWhenItsGameTimeIsUp)
{
    // 0.35 s falls between frames: after three frames 0.05 s is left, and the fourth, at 0.4 s,
    // fires it.
    Timer timer = timers.Register(0.35f, [&] { ++fired; });
    harness.Step(3);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(timer.GetTimeRemaining(), 0.05f, 1e-4f);
    harness.Step();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(timer.isCompleted());
    EXPECT_TRUE(timer.isDone());
    harness.Step(10);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timers.activeCount(), 0u);
}

TEST_F(TimerManagerTest, GameTimeStopsWithPauseAndTimeScaleButRealTimeDoesNot)
{
    int realFired = 0;
    Timer game = timers.Register(1.0f, [&] { ++fired; });
    Timer real = timers.Register(1.0f, [&] { ++realFired; }, {.realTime = true});

    harness.Pause();
    harness.Step(20); // no frame runs while the app is in the background
    harness.Resume();
    harness.Step();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(realFired, 1);

    // One frame has counted for the game timer so far. The 20 at scale 0 add nothing, so nine more
    // make up its 1 s.
    harness.runtime().time().SetTimeScale(0.0f);
    harness.Step(20);
    EXPECT_EQ(fired, 0);
    harness.runtime().time().SetTimeScale(1.0f);
    harness.Step(9);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerManagerTest, PausedTimersResumeWhereTheyStopped)
{
    Timer timer = timers.Register(0.5f, [&] { ++fired; });
    // Elapsed stays at 0.3 s over the ten paused frames; the two after Resume bring it to 0.4 and
    // 0.5.
    harness.Step(3);
    timer.Pause();
    harness.Step(10);
    EXPECT_TRUE(timer.isPaused());
    EXPECT_NEAR(timer.GetTimeElapsed(), 0.3f, 1e-4f);
    timer.Resume();
    harness.Step();
    EXPECT_EQ(fired, 0);
    harness.Step();
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerManagerTest, RepeatingTimerKeepsItsPhaseAndReportsProgress)
{
    std::vector<double> firedAt;
    float lastElapsed = -1.0f;
    Timer timer = timers.Register(
        0.3f, [&] { firedAt.push_back(harness.runtime().time().timeAsDouble()); },
        {.looped = true, .onUpdate = [&](float elapsed) { lastElapsed = elapsed; }});
    // Due at 0.3, 0.6 and 0.9 s; the tenth frame, at 1.0, reports 0.1 s of the fourth round.
    harness.Step(10);
    ASSERT_EQ(firedAt.size(), 3u);
    EXPECT_NEAR(firedAt[0], 0.3, 1e-6);
    EXPECT_NEAR(firedAt[2], 0.9, 1e-6);
    EXPECT_NEAR(lastElapsed, 0.1f, 1e-4f);
    EXPECT_FALSE(timer.isDone());
}

TEST_F(TimerManagerTest, CallbackMayCancelOrRearmItsOwnTimer)
{
    // Declared apart from its registration so that the callback can refer to the handle.
    Timer repeating;
    repeating = timers.Register(
        0.1f,
        [&]
        {
            if (++fired == 2)
                repeating.Cancel();
        },
        {.looped = true});
    harness.Step(5);
    EXPECT_EQ(fired, 2);

    // A payment that re-arms itself, either by restarting or by replacing its handle.
    int payments = 0;
    Timer payment;
    payment = timers.Register(0.2f,
                              [&]
                              {
                                  if (++payments < 3)
                                      payment.Restart();
                              });
    int replaced = 0;
    Timer replacing;
    std::function<void()> again = [&]
    {
        if (++replaced < 3)
            replacing = timers.Register(0.2f, again);
    };
    replacing = timers.Register(0.2f, again);
    // Three rounds of two frames end after six; the other six show that neither chain goes on.
    harness.Step(12);
    EXPECT_EQ(payments, 3);
    EXPECT_EQ(replaced, 3);
}

TEST_F(TimerManagerTest, DestroyingTheHandleOrTheOwnerCancelsQuietly)
{
    class Owner final : public Engine::Behaviour
    {
    };
    {
        Timer dropped = timers.Register(0.1f, [&] { ++fired; });
    }
    Engine::GameObject& object = harness.activeScene().CreateGameObject("owner");
    auto& owner = object.AddComponent<Owner>();
    // onUpdate counts frames: one before Destroy and one in the frame of it. onComplete would need
    // a third frame, which the owner does not live to see.
    Timer owned = timers.Register(
        0.3f, [&] { ++fired; }, {.owner = &owner, .onUpdate = [&](float) { ++fired; }});
    harness.Step();
    // The dropped timer was due in this frame as well and would have made it 2.
    EXPECT_EQ(fired, 1);
    // The owner is still readable in the frame of its Destroy, and gone after it.
    Engine::Destroy(object);
    harness.Step();
    EXPECT_EQ(fired, 2);
    harness.Step(5);
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(owned.isCancelled());
}

TEST_F(TimerManagerTest, AFailingCallbackIsReportedAndTheOthersRun)
{
    // Registered first, so it throws before the other timer's turn.
    Timer failing = timers.Register(0.1f, [] { throw std::runtime_error("boom"); });
    Timer next = timers.Register(0.1f, [&] { ++fired; });
    harness.Step();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(harness.unhandledExceptions().size(), 1u);
}

TEST_F(TimerManagerTest, TimersRegisteredInACallbackWaitForTheNextPass)
{
    std::vector<int> order;
    Timer inner;
    Timer outer = timers.Register(0.1f,
                                  [&]
                                  {
                                      order.push_back(1);
                                      // With no duration it is already due, so it is the wait for
                                      // the next pass that keeps 2 out of the first frame.
                                      inner = timers.Register(0.0f, [&] { order.push_back(2); });
                                  });
    harness.Step();
    EXPECT_THAT(order, ElementsAre(1));
    harness.Step();
    EXPECT_THAT(order, ElementsAre(1, 2));
}

} // namespace
} // namespace Timers
