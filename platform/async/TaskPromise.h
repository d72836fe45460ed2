/*
 * Defines how a task coroutine starts, waits and ends. Each co_await passes through
 * await_transform, which turns yield instructions, routines and operations into waits on the
 * scheduler and lets other awaitables through. A return value or exception is stored in the shared
 * state, and FinalAwaiter then marks it done, frees the frame and continues the awaiters. The
 * state outlives the frame, so task handles stay usable after the coroutine is gone.
 */
#pragma once

#include "platform/async/Lifetime.h"
#include "platform/async/Operation.h"
#include "platform/async/Routine.h"
#include "platform/async/RoutineHandle.h"
#include "platform/async/TaskState.h"
#include "platform/async/Wait.h"
#include "platform/async/Yield.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

// The coroutine machinery behind Async::Task (see Task.h).

namespace Async
{

template <class T>
class Task;

namespace Detail
{

// Frame-based waits of tasks go through the current scheduler.
void SuspendOnScheduler(Continuation task, Wait wait);
std::shared_ptr<RoutineState> StartAwaitedRoutine(Routine routine);

struct TaskWaitAwaiter
{
    Wait wait;
    TaskFrame* frame;
    // Suspends even for a delay of zero; the scheduler decides when the wait is over.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> task) { SuspendOnScheduler({task, frame}, std::move(wait)); }
    void await_resume() const noexcept {}
};

struct TaskRoutineAwaiter
{
    std::shared_ptr<RoutineState> routine;
    TaskFrame* frame;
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
template <std::derived_from<Operation> Op>
struct IsOperationPointer<std::shared_ptr<Op>> : std::true_type
{
};
// Strips references and const first, so a named shared_ptr variable is recognised as well as a
// temporary.
template <class T>
concept IsOperation = IsOperationPointer<std::remove_cvref_t<T>>::value;

struct FinalAwaiter
{
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> frame) noexcept
    {
        // Done before the frame goes, so the promise does not take the awaiters for abandoned.
        std::shared_ptr<TaskStateBase> state = frame.promise().state;
        state->done = true;
        auto continuations = std::move(state->continuations);
        state->continuations.clear();
        // This awaiter lives in the frame too, so from here on only locals may be used.
        frame.destroy();
        if (state->error && state->forgotten && !state->errorReported)
        {
            state->errorReported = true;
            ReportUnobserved(state->error);
        }
        if (continuations.empty())
            return std::noop_coroutine();
        // All but the last awaiter are resumed by nested calls. The last is returned, so the
        // language jumps to it without growing the stack. With three awaiters, 0 and 1 run in the
        // loop and 2 is returned.
        for (std::size_t i = 0; i + 1 < continuations.size(); ++i)
            Resume(continuations[i]);
        const Continuation& last = continuations.back();
        if (last.OwnerEnded())
        {
            // The frame is gone after the drop, so its handle must not be returned; the no-op
            // coroutine gives control back to the resumer.
            Drop(*last.frame);
            return std::noop_coroutine();
        }
        return last.handle;
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromiseBase : TaskFrame
{
    // A member task belongs to its object (see LifetimeOf); a free one to nothing.
    TaskPromiseBase() { state = std::make_shared<TaskState<T>>(); }
    // The language passes the coroutine's arguments to this constructor, with the object first for
    // a member function. A free function with parameters also arrives here, its first parameter
    // taken as self.
    template <class Self, class... Args>
    explicit TaskPromiseBase(Self& self, Args&...) : TaskPromiseBase()
    {
        owner = LifetimeOf(self);
    }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    // A task frame destroyed before it ends (the runtime shutting down while it waits) can never
    // resume those who wait for it, so their frames go too.
    ~TaskPromiseBase()
    {
        if (state->done)
            return;
        auto continuations = std::move(state->continuations);
        state->continuations.clear();
        // Destroying an awaiter that is itself an unfinished task runs this destructor for it, so
        // the release climbs the whole chain.
        for (const Continuation& continuation : continuations)
            continuation.handle.destroy();
    }

    TaskState<T>& typedState() const { return static_cast<TaskState<T>&>(*state); }

    // Defined in Task.h, where Task is a complete type.
    Task<T> get_return_object();
    // The body runs inside the creating call until its first suspension, so a task can already be
    // done, or failed, when the caller receives it.
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    // Stores the exception only; awaiters learn of it once FinalAwaiter has run.
    void unhandled_exception() { state->error = std::current_exception(); }

    template <YieldInstruction Y>
    TaskWaitAwaiter await_transform(const Y& instruction)
    {
        // The promise is passed as its TaskFrame base, which lets the resumer check the owner
        // before resuming.
        return {instruction.ToWait(), this};
    }
    TaskRoutineAwaiter await_transform(Routine&& routine)
    {
        // The routine is started before await_ready is asked, so one that finishes at once does
        // not suspend the task.
        return {StartAwaitedRoutine(std::move(routine)), this};
    }
    TaskRoutineAwaiter await_transform(const RoutineHandle& routine) { return {routine.state(), this}; }
    template <std::derived_from<Operation> Op>
    auto await_transform(std::shared_ptr<Op> operation)
    {
        struct Awaiter
        {
            std::shared_ptr<Op> operation;
            TaskFrame* frame;
            // A null operation counts as done.
            bool await_ready() const noexcept { return !operation || operation->isDone(); }
            void await_suspend(std::coroutine_handle<> task)
            {
                Wait wait = Wait::Of(WaitKind::Operation);
                wait.operation = operation;
                SuspendOnScheduler({task, frame}, std::move(wait));
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{std::move(operation), this};
    }
    // Anything else (other tasks, custom awaiters) is awaited as it is.
    template <class Awaitable>
    requires(!YieldInstruction<std::remove_cvref_t<Awaitable>> &&
             !std::same_as<std::remove_cvref_t<Awaitable>, Routine> &&
             !std::same_as<std::remove_cvref_t<Awaitable>, RoutineHandle> &&
             !IsOperation<Awaitable>) Awaitable && await_transform(Awaitable&& awaitable)
    {
        // The constraints above keep the overloads apart, so each kind of operand reaches just one
        // of them.
        return std::forward<Awaitable>(awaitable);
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T>
{
    using TaskPromiseBase<T>::TaskPromiseBase;

    template <class U>
    void return_value(U&& value)
    {
        this->typedState().value.emplace(std::forward<U>(value));
    }
};

// A promise may not declare both return_value and return_void, hence a separate form for void.
template <>
struct TaskPromise<void> : TaskPromiseBase<void>
{
    using TaskPromiseBase<void>::TaskPromiseBase;

    void return_void() {}
};

} // namespace Detail

} // namespace Async
