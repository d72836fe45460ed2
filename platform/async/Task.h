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
