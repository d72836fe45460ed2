/*
 * Ends tasks and passes control to whoever awaits them, while waits on frames, time and routines
 * go to the current scheduler. CompleteState and Drop both move the awaiters out of the state and
 * mark it done before handing each one to Resume. Resume runs an awaiter, or drops it when its
 * owner has ended, so a cancellation can travel up a chain of awaiting tasks.
 */
#include "platform/async/Task.h"

#include "platform/async/MainThreadQueue.h"
#include "platform/async/Scheduler.h"
#include "platform/async/TaskCompletionSource.h"

#include <stdexcept>

namespace Async::Detail
{
namespace
{

Scheduler& CurrentScheduler()
{
    Scheduler* scheduler = Scheduler::Current();
    if (scheduler == nullptr)
        throw std::logic_error("Async: waiting for frames, time or routines needs a running runtime");
    return *scheduler;
}

} // namespace

const OwnerScopes* CurrentOwnerScopes()
{
    const Scheduler* scheduler = Scheduler::Current();
    return scheduler != nullptr ? &scheduler->ownerScopes() : nullptr;
}

bool IsCancellation(const std::exception_ptr& error) noexcept
{
    if (!error)
        return false;
    // An exception_ptr does not reveal its type, so the error is thrown again just to see which
    // handler takes it.
    try
    {
        std::rethrow_exception(error);
    }
    catch (const TaskCanceledError&)
    {
        return true;
    }
    catch (...)
    {
        return false;
    }
}

void ReportUnobserved(std::exception_ptr error) noexcept
{
    // An owner ending is the normal way for its work to stop.
    if (IsCancellation(error))
        return;
    if (const Scheduler* scheduler = Scheduler::Current())
        scheduler->Report(error);
}

void Resume(const Continuation& continuation)
{
    if (continuation.OwnerEnded())
        Drop(*continuation.frame);
    else
        continuation.handle.resume();
}

void Drop(TaskFrame& frame)
{
    // The frame holds the only other reference to the state while it waits.
    std::shared_ptr<TaskStateBase> state = frame.state;
    // The frame is part of the coroutine that destroy() frees, so state and handle are copied out
    // first and frame is not used afterwards.
    std::coroutine_handle<> handle = frame.handle;
    auto continuations = std::move(state->continuations);
    state->continuations.clear();
    state->error = std::make_exception_ptr(TaskCanceledError());
    state->done = true;
    // Done first, so the frame's end does not take its awaiters along.
    handle.destroy();
    for (const Continuation& continuation : continuations)
        Resume(continuation);
}

void CompleteState(TaskStateBase& state)
{
    if (state.done)
        return;
    state.done = true;
    // Awaiters run from a local list, so nothing they do to the state can disturb the loop.
    auto continuations = std::move(state.continuations);
    state.continuations.clear();
    if (state.error && state.forgotten && !state.errorReported)
    {
        state.errorReported = true;
        ReportUnobserved(state.error);
    }
    for (const Continuation& continuation : continuations)
        Resume(continuation);
}

void SuspendOnScheduler(Continuation task, Wait wait)
{
    // Without a scheduler this throws out of await_suspend, and the error then surfaces at the
    // task's own co_await.
    CurrentScheduler().Suspend(task, std::move(wait));
}

std::shared_ptr<RoutineState> StartAwaitedRoutine(Routine routine)
{
    return CurrentScheduler().StartAwaited(std::move(routine));
}

bool TaskRoutineAwaiter::await_ready() const noexcept
{
    // A null routine counts as finished, so the task goes on without suspending.
    return !routine || routine->done;
}

void TaskRoutineAwaiter::await_suspend(std::coroutine_handle<> task)
{
    Wait wait = Wait::Of(WaitKind::Child);
    wait.child = routine;
    SuspendOnScheduler({task, frame}, std::move(wait));
}

void TaskRoutineAwaiter::await_resume() const
{
    // An error already marked as reported is not thrown again; the co_await then returns normally.
    if (routine && routine->error && !routine->errorReported)
        std::rethrow_exception(routine->error);
}

std::shared_ptr<MainThreadQueue> CurrentMainThreadQueue()
{
    const Scheduler* scheduler = Scheduler::Current();
    return scheduler != nullptr ? scheduler->mainThread() : nullptr;
}

void RunOnMainThread(const std::shared_ptr<MainThreadQueue>& queue, std::function<void()> completion)
{
    // Without a queue the completion runs on the calling thread, whichever that is.
    if (!queue || queue->IsMainThread())
        completion();
    else
        queue->Post(std::move(completion));
}

} // namespace Async::Detail
