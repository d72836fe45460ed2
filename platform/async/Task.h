#pragma once

#include "platform/async/Routine.h"
#include "platform/async/RoutineHandle.h"
#include "platform/async/TaskState.h"
#include "platform/async/Wait.h"
#include "platform/async/Yield.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine
{
class AsyncOperation;
}

namespace Async
{

template <class T = void>
class Task;
template <class T>
class TaskCompletionSource;

namespace Detail
{

// Frame-based waits of tasks go through the current runtime's scheduler.
void SuspendOnScheduler(std::coroutine_handle<> task, Wait wait);
std::shared_ptr<RoutineState> StartAwaitedRoutine(Routine routine);

struct TaskWaitAwaiter
{
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> task) { SuspendOnScheduler(task, std::move(wait)); }
    void await_resume() const noexcept {}
};

struct TaskRoutineAwaiter
{
    std::shared_ptr<RoutineState> routine;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> task);
    void await_resume() const;
};

template <class T>
struct TaskPromise;

template <class T>
struct IsOperationPointer : std::false_type
{
};
template <std::derived_from<Engine::AsyncOperation> Op>
struct IsOperationPointer<std::shared_ptr<Op>> : std::true_type
{
};
template <class T>
concept IsOperation = IsOperationPointer<std::remove_cvref_t<T>>::value;

struct FinalAwaiter
{
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> frame) noexcept
    {
        // Done before the frame goes, so the promise does not take the awaiters for abandoned.
        auto state = frame.promise().state;
        state->done = true;
        auto continuations = std::move(state->continuations);
        state->continuations.clear();
        frame.destroy();
        if (state->error && state->forgotten && !state->errorReported)
        {
            state->errorReported = true;
            ReportUnobserved(state->error);
        }
        if (continuations.empty())
            return std::noop_coroutine();
        for (std::size_t i = 0; i + 1 < continuations.size(); ++i)
            continuations[i].resume();
        return continuations.back();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromiseBase
{
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    // A task frame destroyed before it ends (the runtime shutting down while it waits) can never
    // resume those who wait for it, so their frames go too.
    ~TaskPromiseBase()
    {
        if (state->done)
            return;
        auto continuations = std::move(state->continuations);
        state->continuations.clear();
        for (auto continuation : continuations)
            continuation.destroy();
    }

    Task<T> get_return_object();
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }

    template <YieldInstruction Y>
    TaskWaitAwaiter await_transform(const Y& instruction)
    {
        return {instruction.ToWait()};
    }
    TaskRoutineAwaiter await_transform(Routine&& routine)
    {
        return {StartAwaitedRoutine(std::move(routine))};
    }
    TaskRoutineAwaiter await_transform(const RoutineHandle& routine) { return {routine.state()}; }
    template <std::derived_from<Engine::AsyncOperation> Op>
    auto await_transform(std::shared_ptr<Op> operation)
    {
        struct Awaiter
        {
            std::shared_ptr<Op> operation;
            bool await_ready() const noexcept { return !operation || operation->isDone(); }
            void await_suspend(std::coroutine_handle<> task)
            {
                Wait wait = Wait::Of(WaitKind::Operation);
                wait.operation = operation;
                SuspendOnScheduler(task, std::move(wait));
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{std::move(operation)};
    }
    // Anything else (other tasks, custom awaiters) is awaited as it is.
    template <class Awaitable>
    requires(!YieldInstruction<std::remove_cvref_t<Awaitable>> &&
             !std::same_as<std::remove_cvref_t<Awaitable>, Routine> &&
             !std::same_as<std::remove_cvref_t<Awaitable>, RoutineHandle> &&
             !IsOperation<Awaitable>) Awaitable && await_transform(Awaitable&& awaitable)
    {
        return std::forward<Awaitable>(awaitable);
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T>
{
    template <class U>
    void return_value(U&& value)
    {
        this->state->value.emplace(std::forward<U>(value));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void>
{
    void return_void() {}
};

} // namespace Detail

// A coroutine with a result that runs on the main thread: it starts at once (like a C# task),
// and every continuation resumes on the main thread, through the main-thread queue when what it
// awaits completes elsewhere. Inside, co_await another Task, a yield instruction (NextFrame,
// Delay in game seconds, WaitUntil...), a Routine or RoutineHandle, or a loading operation.
// Awaiting a task that threw rethrows its exception. A task nobody awaits should be handed to
// Forget, which reports its exception. Tasks are shared handles: copies refer to the same task.
template <class T>
class Task
{
public:
    using promise_type = Detail::TaskPromise<T>;

    bool IsCompleted() const { return state_->done; }
    bool IsFaulted() const { return state_->done && state_->error != nullptr; }
    std::exception_ptr Exception() const { return state_->error; }

    // The result of a completed task; rethrows its exception. Asking before completion is an
    // error (std::logic_error).
    decltype(auto) Result() const
    {
        if (!state_->done)
            throw std::logic_error("Task: the result is not ready");
        if (state_->error)
            std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>)
            return static_cast<const T&>(*state_->value);
    }

    auto operator co_await() const noexcept
    {
        struct Awaiter
        {
            std::shared_ptr<Detail::TaskState<T>> state;
            bool await_ready() const noexcept { return state->done; }
            void await_suspend(std::coroutine_handle<> continuation)
            {
                state->continuations.push_back(continuation);
            }
            T await_resume() const
            {
                if (state->error)
                    std::rethrow_exception(state->error);
                if constexpr (!std::is_void_v<T>)
                    return *state->value;
            }
        };
        return Awaiter{state_};
    }

    // Left to run on its own: an exception it ends with is reported, not lost.
    void Forget() const
    {
        state_->forgotten = true;
        if (state_->done && state_->error && !state_->errorReported)
        {
            state_->errorReported = true;
            Detail::ReportUnobserved(state_->error);
        }
    }

private:
    friend struct Detail::TaskPromiseBase<T>;
    friend class TaskCompletionSource<T>;
    template <class U>
    friend Task<std::decay_t<U>> FromResult(U&& value);
    friend Task<void> CompletedTask();

    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : state_(std::move(state)) {}

    std::shared_ptr<Detail::TaskState<T>> state_;
};

template <class T>
Task<T> Detail::TaskPromiseBase<T>::get_return_object()
{
    return Task<T>(state);
}

// Fire and forget.
template <class T>
void Forget(const Task<T>& task)
{
    task.Forget();
}

template <class U>
Task<std::decay_t<U>> FromResult(U&& value)
{
    auto state = std::make_shared<Detail::TaskState<std::decay_t<U>>>();
    state->value.emplace(std::forward<U>(value));
    state->done = true;
    return Task<std::decay_t<U>>(std::move(state));
}

inline Task<void> CompletedTask()
{
    auto state = std::make_shared<Detail::TaskState<void>>();
    state->done = true;
    return Task<void>(std::move(state));
}

} // namespace Async
