#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <vector>

namespace Async::Detail
{

// The shared result of a task: the coroutine (or a completion source) writes it once, on the
// main thread; every awaiter resumes when it is written.
struct TaskStateBase
{
    bool done = false;
    bool forgotten = false;
    bool errorReported = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> continuations;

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

// Reports an exception of a task left to run on its own (Debug::LogException and the
// unhandled-exception event of the current runtime).
void ReportUnobserved(std::exception_ptr error) noexcept;

// Marks the state done and resumes the awaiters in order; for a forgotten task, reports its
// exception.
void CompleteState(TaskStateBase& state);

} // namespace Async::Detail
