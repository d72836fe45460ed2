#include "platform/async/Task.h"

#include "platform/async/Scheduler.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/engine/Logger.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Runtime.h"

#include <stdexcept>

namespace Async::Detail
{
namespace
{

Scheduler& CurrentScheduler()
{
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr)
        throw std::logic_error("Async: waiting for frames, time or routines needs a running runtime");
    return runtime->routines();
}

} // namespace

void ReportUnobserved(std::exception_ptr error) noexcept
{
    if (Engine::Runtime* runtime = Engine::Runtime::Current())
        runtime->ReportException(error);
}

void CompleteState(TaskStateBase& state)
{
    if (state.done)
        return;
    state.done = true;
    auto continuations = std::move(state.continuations);
    state.continuations.clear();
    if (state.error && state.forgotten && !state.errorReported)
    {
        state.errorReported = true;
        ReportUnobserved(state.error);
    }
    for (auto continuation : continuations)
        continuation.resume();
}

void SuspendOnScheduler(std::coroutine_handle<> task, Wait wait)
{
    CurrentScheduler().Suspend(task, std::move(wait));
}

std::shared_ptr<RoutineState> StartAwaitedRoutine(Routine routine)
{
    return CurrentScheduler().StartAwaited(std::move(routine));
}

bool TaskRoutineAwaiter::await_ready() const noexcept
{
    return !routine || routine->done;
}

void TaskRoutineAwaiter::await_suspend(std::coroutine_handle<> task)
{
    Wait wait = Wait::Of(WaitKind::Child);
    wait.child = routine;
    SuspendOnScheduler(task, std::move(wait));
}

void TaskRoutineAwaiter::await_resume() const
{
    if (routine && routine->error && !routine->errorReported)
        std::rethrow_exception(routine->error);
}

std::shared_ptr<Engine::MainThreadQueue> CurrentMainThreadQueue()
{
    Engine::Runtime* runtime = Engine::Runtime::Current();
    return runtime != nullptr ? runtime->mainThreadQueue() : nullptr;
}

void RunOnMainThread(const std::shared_ptr<Engine::MainThreadQueue>& queue, std::function<void()> completion)
{
    if (!queue || queue->IsMainThread())
        completion();
    else
        queue->Post(std::move(completion));
}

} // namespace Async::Detail
