#pragma once

#include "platform/async/Lifetime.h"
#include "platform/async/Operation.h"
#include "platform/async/RoutineHandle.h"
#include "platform/async/Wait.h"
#include "platform/async/Yield.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace Async
{

class Routine;

namespace Detail
{

class ChildAwaiter;

struct RoutinePromise
{
    // A member routine belongs to its object (see LifetimeOf); a free one to nothing.
    RoutinePromise() = default;
    template <class Self, class... Args>
    explicit RoutinePromise(Self& self, Args&...) : owner(LifetimeOf(self))
    {
    }

    Lifetime owner;
    Wait wait;
    ChildAwaiter* childStart = nullptr;
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <YieldInstruction Y>
    auto await_transform(const Y& instruction);
    ChildAwaiter await_transform(Routine&& child);
    auto await_transform(const RoutineHandle& other);
    template <std::derived_from<Operation> Op>
    auto await_transform(std::shared_ptr<Op> operation);
};

// Leaves the wait with the promise; the scheduler reads it once the routine has suspended.
struct WaitAwaiter
{
    RoutinePromise* promise;
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) { promise->wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Waits for a routine the scheduler has started elsewhere; its exception reaches the waiter
// unless it was already reported.
struct HandleAwaiter
{
    RoutinePromise* promise;
    std::shared_ptr<RoutineState> state;
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const;
};

} // namespace Detail

// The return type of an engine routine: a coroutine that spans frames. Nothing runs until it is
// started (Behaviour::StartCoroutine, RoutineHost, Scheduler::Start); it then runs up to its
// first co_await of a yield instruction (Yield.h), another routine (started at once and waited
// for; its exception comes out of the co_await), a RoutineHandle or a loading operation.
// A member routine belongs to its object: once the object is destroyed (or the container that
// made it ends) the routine stops at its wait and never resumes into it, whoever hosts it.
// A lambda coroutine must not capture: the lambda object dies before the routine ends.
class Routine
{
public:
    using promise_type = Detail::RoutinePromise;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine()
    {
        if (handle_)
            handle_.destroy();
    }

    // Hands the frame to its new owner (the scheduler).
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    friend struct Detail::RoutinePromise;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    std::coroutine_handle<promise_type> handle_;
};

namespace Detail
{

// Starts the child when the parent suspends, and passes the child's exception on.
class ChildAwaiter
{
public:
    ChildAwaiter(RoutinePromise* promise, Routine child) : promise_(promise), child_(std::move(child)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>)
    {
        promise_->wait = Wait::Of(WaitKind::StartChild);
        promise_->childStart = this;
    }
    void await_resume() const;

    Routine TakeChild() { return std::move(child_); }
    void SetState(std::shared_ptr<RoutineState> state) { state_ = std::move(state); }

private:
    RoutinePromise* promise_;
    Routine child_;
    std::shared_ptr<RoutineState> state_;
};

inline Routine RoutinePromise::get_return_object()
{
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

template <YieldInstruction Y>
auto RoutinePromise::await_transform(const Y& instruction)
{
    return WaitAwaiter{this, instruction.ToWait()};
}

inline ChildAwaiter RoutinePromise::await_transform(Routine&& child)
{
    return ChildAwaiter(this, std::move(child));
}

inline auto RoutinePromise::await_transform(const RoutineHandle& other)
{
    return HandleAwaiter{this, other.state()};
}

template <std::derived_from<Operation> Op>
auto RoutinePromise::await_transform(std::shared_ptr<Op> operation)
{
    Wait wait = Wait::Of(WaitKind::Operation);
    wait.operation = std::move(operation);
    return WaitAwaiter{this, std::move(wait)};
}

} // namespace Detail
} // namespace Async
