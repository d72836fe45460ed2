#pragma once

#include "platform/async/Task.h"
#include "platform/async/TaskState.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Async
{

class MainThreadQueue;

// The exception of a task whose completion source went away without completing it.
class BrokenPromiseError : public std::logic_error
{
public:
    BrokenPromiseError()
        : std::logic_error("The completion source of this task was dropped before it completed")
    {
    }
};

namespace Detail
{
std::shared_ptr<Async::MainThreadQueue> CurrentMainThreadQueue();
// Runs the completion on the main thread: at once when called there (or without a queue),
// otherwise through the queue.
void RunOnMainThread(const std::shared_ptr<Async::MainThreadQueue>& queue, std::function<void()> completion);
} // namespace Detail

// A task completed by hand, from any thread: the first Set wins, and the task completes on the
// main thread (awaiters resume there, through the main-thread queue when set elsewhere). Copies
// share the same task. If the last copy goes without completing it, the task fails with
// BrokenPromiseError rather than leaving its awaiters waiting forever.
template <class T = void>
class TaskCompletionSource
{
public:
    // Uses the current runtime's main-thread queue; create it on the main thread.
    TaskCompletionSource() : TaskCompletionSource(Detail::CurrentMainThreadQueue()) {}
    explicit TaskCompletionSource(std::shared_ptr<Async::MainThreadQueue> queue)
        : core_(std::make_shared<Core>(std::move(queue)))
    {
    }

    Task<T> task() const { return Task<T>(core_->state); }

    template <class... Value>
    bool TrySetResult(Value&&... value)
    {
        if (core_->claimed.exchange(true))
            return false;
        core_->Deliver(
            [state = core_->state, ... value = std::forward<Value>(value)]() mutable
            {
                if constexpr (!std::is_void_v<T>)
                    state->value.emplace(std::move(value)...);
                Detail::CompleteState(*state);
            });
        return true;
    }

    bool TrySetException(std::exception_ptr error)
    {
        if (core_->claimed.exchange(true))
            return false;
        core_->Fail(std::move(error));
        return true;
    }

    // As the Try forms, but completing twice is an error (std::logic_error).
    template <class... Value>
    void SetResult(Value&&... value)
    {
        if (!TrySetResult(std::forward<Value>(value)...))
            throw std::logic_error("TaskCompletionSource: already completed");
    }
    void SetException(std::exception_ptr error)
    {
        if (!TrySetException(std::move(error)))
            throw std::logic_error("TaskCompletionSource: already completed");
    }

private:
    struct Core
    {
        explicit Core(std::shared_ptr<Async::MainThreadQueue> queue_) : queue(std::move(queue_)) {}
        ~Core()
        {
            if (!claimed.exchange(true))
                Fail(std::make_exception_ptr(BrokenPromiseError()));
        }

        void Deliver(std::function<void()> completion)
        {
            Detail::RunOnMainThread(queue, std::move(completion));
        }
        void Fail(std::exception_ptr error)
        {
            Deliver(
                [state = state, error = std::move(error)]
                {
                    state->error = error;
                    Detail::CompleteState(*state);
                });
        }

        std::shared_ptr<Detail::TaskState<T>> state = std::make_shared<Detail::TaskState<T>>();
        std::shared_ptr<Async::MainThreadQueue> queue;
        std::atomic<bool> claimed{false};
    };

    std::shared_ptr<Core> core_;
};

} // namespace Async
