/*
 * Runs tasks against a stepped runtime and checks in which frame and on which thread they resume,
 * and where their exceptions end up. The small coroutines write through references to the test's
 * locals, so those locals have to outlive the waiting frames. Since a task starts inside the call
 * that creates it, each test sets up its harness first, except the one that checks waiting without
 * a runtime.
 */
#include "platform/async/Task.h"

#include "platform/async/Routine.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace Async
{
namespace
{

using Engine::Testing::Harness;
using ::testing::ElementsAre;

// Needs a current runtime, because the pointer is used unchecked.
std::int64_t Frame()
{
    return Engine::Runtime::Current()->time().frameCount();
}

Task<int> FramesLater(std::vector<std::int64_t>& frames)
{
    co_await NextFrame();
    frames.push_back(Frame());
    co_await Delay(0.5);
    frames.push_back(Frame());
    co_return 7;
}

Task<int> Twice(Task<int> inner)
{
    const int value = co_await inner;
    co_return value * 2;
}

TEST(Task, RunsAtOnceAndResumesInTheFramesItWaitsFor)
{
    Harness harness;
    std::vector<std::int64_t> frames;
    // Both coroutines run up to their first wait here: the inner one stops at NextFrame, the outer
    // one at the inner task. Later 7 comes back and is doubled to 14.
    Task<int> task = Twice(FramesLater(frames));
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_THROW(task.Result(), std::logic_error);
    harness.Step(40);
    // Frame 1 after the next-frame wait; half a second of 1/60 s frames later, frame 31.
    EXPECT_THAT(frames, ElementsAre(1, 31));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 14);
}

Task<void> AwaitFromWorker(TaskCompletionSource<std::string> source, std::thread::id& resumedOn,
                           std::string& value)
{
    value = co_await source.task();
    resumedOn = std::this_thread::get_id();
}

TEST(Task, CompletionFromAnotherThreadResumesOnTheMainThread)
{
    Harness harness;
    TaskCompletionSource<std::string> source;
    std::thread::id resumedOn;
    std::string value;
    // The coroutine keeps its own copy of the source in its frame, while resumedOn and value are
    // references to the locals above.
    Task<void> task = AwaitFromWorker(source, resumedOn, value);
    std::thread worker([source]() mutable { EXPECT_TRUE(source.TrySetResult("from the worker")); });
    worker.join();
    // The worker has claimed the source, but its completion is only queued for the main thread. A
    // second result is therefore refused although the task is not done yet.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FALSE(source.TrySetResult("second"));
    harness.Step();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(value, "from the worker");
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

Task<int> Fails()
{
    co_await NextFrame();
    throw std::runtime_error("task failed");
}

Task<std::string> Catches(Task<int> inner)
{
    try
    {
        // The inner task's exception is rethrown by the co_await itself, so an ordinary try block
        // catches it.
        co_await inner;
    }
    catch (const std::runtime_error& e)
    {
        co_return std::string("caught ") + e.what();
    }
    co_return "no error";
}

TEST(Task, AwaitingAFailedTaskRethrowsAndForgottenFailuresAreReported)
{
    Harness harness;
    Task<std::string> caught = Catches(Fails());
    Task<int> forgotten = Fails();
    Forget(forgotten);
    Forget(CompletedTask());
    harness.Step();
    EXPECT_EQ(caught.Result(), "caught task failed");
    EXPECT_TRUE(forgotten.IsFaulted());
    EXPECT_THROW(forgotten.Result(), std::runtime_error);
    // Two tasks failed in this step, but the awaited one handed its exception to Catches, so just
    // the forgotten one is counted.
    ASSERT_EQ(harness.unhandledExceptions().size(), 1u);
    EXPECT_THAT(harness.Messages(Engine::LogType::Exception), ElementsAre("std::runtime_error: task failed"));

    // Forgetting one that has already failed reports at once.
    Task<int> late = []() -> Task<int>
    {
        // The co_return below makes this lambda a coroutine, so the throw is stored in the task
        // instead of leaving the call.
        throw std::logic_error("early");
        co_return 0;
    }();
    EXPECT_TRUE(late.IsFaulted());
    late.Forget();
    EXPECT_EQ(harness.unhandledExceptions().size(), 2u);
}

Routine TwoFrames(int& ran)
{
    co_await NextFrame();
    co_await NextFrame();
    ++ran;
}

Task<std::int64_t> AwaitRoutineAndLoad(int& ran, std::shared_ptr<Engine::AsyncOperation> load)
{
    // The two waits run one after the other: the load is looked at only once the routine has
    // ended, though it was started before the task.
    co_await TwoFrames(ran);
    co_await load;
    co_return Frame();
}

TEST(Task, AwaitsRoutinesAndLoadingOperations)
{
    Harness harness;
    harness.RegisterScene("Next", 0, [](Engine::Scene&) {});
    int ran = 0;
    auto load = harness.runtime().scenes().LoadSceneAsync("Next");
    Task<std::int64_t> task = AwaitRoutineAndLoad(ran, load);
    harness.Step(5);
    EXPECT_EQ(ran, 1);
    ASSERT_TRUE(task.IsCompleted());
    // The load is done at the end of frame 2; the routine ends in frame 2; the wait is seen in 3.
    EXPECT_EQ(task.Result(), 3);
}

TEST(Task, DroppedCompletionSourceFailsItsTask)
{
    Harness harness;
    Task<int> task = []
    {
        TaskCompletionSource<int> source;
        // The returned task shares the state, so it survives the source. The source is destroyed
        // on leaving the lambda, and as its last copy it fails the task right there.
        return source.task();
    }();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), BrokenPromiseError);
    EXPECT_EQ(FromResult(5).Result(), 5);
}

// Records that a coroutine's locals were destroyed, which shows that its frame was released.
struct Flag
{
    bool& set;
    ~Flag() { set = true; }
};

Task<void> WaitsForever(bool& cleaned)
{
    Flag flag{cleaned};
    co_await WaitUntil([] { return false; });
}

Task<void> AwaitsTheForeverTask(bool& cleaned)
{
    Flag flag{cleaned};
    co_await WaitsForever(cleaned);
}

TEST(Task, ShutdownReleasesTasksThatStillWait)
{
    // Declared outside the block because the destructors write to them while the harness is torn
    // down.
    bool inner = false;
    bool outer = false;
    {
        Harness harness;
        Forget(AwaitsTheForeverTask(outer));
        Forget(WaitsForever(inner));
        harness.Step();
    }
    EXPECT_TRUE(inner);
    EXPECT_TRUE(outer);
}

TEST(Task, FrameWaitsWithoutARuntimeAreAnError)
{
    std::vector<std::int64_t> frames;
    // The first co_await throws for lack of a scheduler, so the task has already failed when the
    // call returns and frames stays empty.
    Task<int> task = FramesLater(frames);
    EXPECT_THROW(task.Result(), std::logic_error);
}

} // namespace
} // namespace Async
