#pragma once

#include "platform/async/TaskPromise.h"
#include "platform/async/TaskState.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Async
{

template <class T = void>
class Task;
template <class T>
class TaskCompletionSource;

namespace Detail
{
// Waits for a task; its exception comes out of the co_await.
template <class T>
struct TaskAwaiter
{
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return state->done; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> continuation)
    {
        state->continuations.push_back(Continuation::Of(continuation));
    }
    T await_resume() const
    {
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>)
            return *state->value;
    }
};
} // namespace Detail

// A coroutine with a result that runs on the main thread: it starts at once (like a C# task),
// and every continuation resumes on the main thread, through the main-thread queue when what it
// awaits completes elsewhere. Inside, co_await another Task, a yield instruction (NextFrame,
// Delay in game seconds, WaitUntil...), a Routine or RoutineHandle, or a loading operation.
// Awaiting a task that threw rethrows its exception. A task nobody awaits should be handed to
// Forget, which reports its exception. Tasks are shared handles: copies refer to the same task.
// A member task belongs to its object: once the object is destroyed (or the container that made
// it ends), the task is not resumed into it but canceled where it waits (TaskCanceledError).
template <class T>
class [[nodiscard]] Task
{
public:
    using promise_type = Detail::TaskPromise<T>;

    bool IsCompleted() const { return state_->done; }
    bool IsFaulted() const { return state_->done && state_->error != nullptr; }
    // Ended without running to its end, because its owner (or that of a task it awaited) ended.
    bool IsCanceled() const { return IsFaulted() && Detail::IsCancellation(state_->error); }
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

    auto operator co_await() const noexcept { return Detail::TaskAwaiter<T>{state_}; }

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
    handle = std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this));
    return Task<T>(std::static_pointer_cast<TaskState<T>>(state));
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
