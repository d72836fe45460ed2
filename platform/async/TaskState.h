#pragma once

#include "platform/async/Lifetime.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Async
{

// The exception of a task whose owner ended while it waited: its frame was dropped rather than
// resumed into the owner. Those awaiting it get this; a forgotten task ending with it is not
// reported.
class TaskCanceledError : public std::runtime_error
{
public:
    TaskCanceledError() : std::runtime_error("The task's owner ended while it waited") {}
};

namespace Detail
{

struct TaskStateBase;

// The part of every task's promise the resumers reach without knowing its result type.
struct TaskFrame
{
    Lifetime owner;
    std::coroutine_handle<> handle;
    std::shared_ptr<TaskStateBase> state;
};

// A coroutine waiting for something: resumed when it is over, unless it is a task frame whose
// owner has ended (then the frame is dropped and its own awaiters get TaskCanceledError).
struct Continuation
{
    std::coroutine_handle<> handle;
    TaskFrame* frame = nullptr;

    // The awaiting coroutine's frame when it is a task.
    template <class Promise>
    static Continuation Of(std::coroutine_handle<Promise> handle)
    {
        if constexpr (std::is_base_of_v<TaskFrame, Promise>)
            return {handle, &handle.promise()};
        else
            return {handle, nullptr};
    }

    bool OwnerEnded() const { return frame != nullptr && frame->owner.ended(); }
};

// Resumes the continuation, or drops it when its owner has ended.
void Resume(const Continuation& continuation);
// Ends the task frame without resuming it: its awaiters get TaskCanceledError.
void Drop(TaskFrame& frame);

// The shared result of a task: the coroutine (or a completion source) writes it once, on the
// main thread; every awaiter resumes when it is written.
struct TaskStateBase
{
    bool done = false;
    bool forgotten = false;
    bool errorReported = false;
    std::exception_ptr error;
    std::vector<Continuation> continuations;

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
};

template <class T>
struct TaskState : TaskStateBase
{
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase
{
};

bool IsCancellation(const std::exception_ptr& error) noexcept;

// Reports an exception of a task left to run on its own (Debug::LogException and the
// unhandled-exception event of the current runtime); a cancellation is not reported.
void ReportUnobserved(std::exception_ptr error) noexcept;

// Marks the state done and resumes the awaiters in order; for a forgotten task, reports its
// exception.
void CompleteState(TaskStateBase& state);

} // namespace Detail
} // namespace Async
