/*
 * Runs coroutines piece by piece, with an entry in entries_ for each routine or waiting task under
 * way. Starting a routine runs it to its first wait; AfterSuspend then reads that wait from the
 * promise and starts a child, registers with another routine or stamps the wait for a later pass.
 * The Run methods use Pass to resume the entries that are due. Finish ends a routine, reports an
 * error nobody waits for and resumes the waiters. Resumed and destroyed frames run outside code
 * that may call back in, so flags are set and lists copied beforehand.
 */
#include "platform/async/Scheduler.h"

#include "platform/async/FrameClock.h"
#include "platform/async/Operation.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Async
{

namespace
{
std::atomic<Scheduler*> current{nullptr};

// Gives the states of routines and waiting tasks the memory of earlier ones, so that a task that
// waits a frame at a time allocates nothing once the first waits are over. Its blocks are shared
// by every thread (the last owner of a state may let go of it anywhere) and never freed: a state
// let go of while the program ends still has somewhere to go.
template <class T>
class RecyclingAllocator
{
public:
    using value_type = T;

    RecyclingAllocator() = default;
    // Needed by allocate_shared, which rebinds the allocator to its own block type holding both
    // the count and the state. Spare blocks are kept per type, so a reused block has the right
    // size.
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n == 1)
        {
            Spare& spare = SpareBlocks();
            const std::lock_guard lock(spare.mutex);
            if (!spare.blocks.empty())
            {
                T* block = spare.blocks.back();
                spare.blocks.pop_back();
                return block;
            }
        }
        return std::allocator<T>().allocate(n);
    }

    void deallocate(T* block, std::size_t n) noexcept
    {
        if (n == 1)
        {
            Spare& spare = SpareBlocks();
            const std::lock_guard lock(spare.mutex);
            // Kept within the room reserved at first, so that letting go never allocates.
            if (spare.blocks.size() < spare.blocks.capacity())
            {
                spare.blocks.push_back(block);
                return;
            }
        }
        std::allocator<T>().deallocate(block, n);
    }

    // Blocks come from a pool shared by all instances for a type, so any instance may free what
    // another allocated.
    friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator&) { return true; }

private:
    struct Spare
    {
        std::mutex mutex;
        std::vector<T*> blocks;
    };

    static Spare& SpareBlocks()
    {
        // Held by a pointer that is never deleted, so no destructor at program end takes the pool
        // away from states released later.
        static Spare* const spare = []
        {
            auto* made = new Spare;
            made->blocks.reserve(256);
            return made;
        }();
        return *spare;
    }
};

std::shared_ptr<Detail::RoutineState> NewState()
{
    return std::allocate_shared<Detail::RoutineState>(RecyclingAllocator<Detail::RoutineState>());
}
} // namespace

using Detail::RoutineState;
using Detail::Wait;
using Detail::WaitKind;

// An expired state counts as done, because the scheduler holds unfinished routines in its list and
// lets go of them only after they end.
bool RoutineHandle::isDone() const
{
    auto state = state_.lock();
    return !state || state->done;
}

namespace Detail
{

bool HandleAwaiter::await_ready() const noexcept
{
    return !state || state->done;
}

// Only leaves a note in the promise, which AfterSuspend picks up. The coroutine handle is not
// needed, since the scheduler resumes the routine through its state.
void HandleAwaiter::await_suspend(std::coroutine_handle<>)
{
    promise->wait = Wait::Of(WaitKind::Child);
    promise->wait.child = state;
}

void HandleAwaiter::await_resume() const
{
    // An error already given to the report callback is not thrown again at someone who starts
    // waiting later.
    if (state && state->error && !state->errorReported)
        std::rethrow_exception(state->error);
}

void ChildAwaiter::await_resume() const
{
    // No check for a reported error is needed: a child is created as awaited, and Finish does not
    // report those.
    if (state_ && state_->error)
        std::rethrow_exception(state_->error);
}

} // namespace Detail

Scheduler::Scheduler(const FrameClock& clock, std::shared_ptr<MainThreadQueue> mainThread,
                     std::function<void(std::exception_ptr)> report)
    : time_(clock), mainThread_(std::move(mainThread)), report_(std::move(report)),
      ownerScopes_(std::make_shared<OwnerScopes>([this] { DropEnded(); }))
{
    previous_ = current.exchange(this);
}

Scheduler::~Scheduler()
{
    // Comes before current is changed, so destructors in the destroyed frames still find this
    // scheduler through Current().
    Clear();
    Scheduler* self = this;
    current.compare_exchange_strong(self, previous_);
}

Scheduler* Scheduler::Current()
{
    return current.load();
}

void Scheduler::Report(std::exception_ptr error) const
{
    if (report_)
        report_(std::move(error));
}

// Marks every entry as finished before destroying the first frame, so a destructor that calls back
// in finds nothing left to stop. Unlike Finish, this resumes no waiters and reports no errors.
void Scheduler::Clear()
{
    auto entries = std::move(entries_);
    entries_.clear();
    hostCounts_.clear();
    for (auto& state : entries)
    {
        state->stopped = true;
        state->done = true;
        state->child.reset();
        state->waiters.clear();
    }
    for (auto& state : entries)
    {
        DestroyFrame(*state);
        // A task frame destroyed here takes the frames that wait for it along (see Task).
        if (auto task = std::exchange(state->task, {}).handle)
            task.destroy();
    }
}

RoutineHandle Scheduler::Start(Routine routine, std::int64_t host)
{
    return RoutineHandle(Launch(std::move(routine), host, false));
}

std::shared_ptr<RoutineState> Scheduler::StartAwaited(Routine routine)
{
    return Launch(std::move(routine), 0, true);
}

Scheduler::State Scheduler::Create(Routine routine, std::int64_t host, bool awaited)
{
    // Release hands the coroutine's frame over to the state. An empty routine is not listed; its
    // state is born done, so a handle to it reads as done.
    auto state = NewState();
    state->routine = routine.Release();
    if (state->routine)
        state->owner = state->routine.promise().owner;
    state->host = host;
    state->awaited = awaited;
    if (state->routine)
    {
        // Must be listed before the first resume: handles and waiters hold weak references, and
        // this list keeps the state alive.
        entries_.push_back(state);
        if (host != 0)
            ++hostCounts_[host];
    }
    else
        state->done = true;
    return state;
}

Scheduler::State Scheduler::Launch(Routine routine, std::int64_t host, bool awaited)
{
    State state = Create(std::move(routine), host, awaited);
    if (state->routine)
        Resume(state);
    return state;
}

void Scheduler::Resume(const State& state)
{
    if (state->task.handle)
    {
        // A task's wait is over: the entry is spent, the task may wait again with a new one.
        state->done = true;
        state->wait = {};
        Detail::Resume(std::exchange(state->task, {}));
        return;
    }
    state->wait = {};
    // Tells StopState that the frame is executing and must not be destroyed yet.
    state->running = true;
    state->routine.resume();
    state->running = false;
    AfterSuspend(state);
}

// Decides what follows each time the routine hands back control. Awaited routines that end at once
// are handled by going round the loop, not by recursion, so a long row of them does not deepen the
// stack.
void Scheduler::AfterSuspend(const State& state)
{
    for (;;)
    {
        if (state->stopped)
        {
            DestroyFrame(*state);
            Finish(state);
            return;
        }
        auto& promise = state->routine.promise();
        if (state->routine.done())
        {
            // The promise lives in the frame, so the error has to be taken out before the frame is
            // destroyed.
            state->error = promise.error;
            DestroyFrame(*state);
            Finish(state);
            return;
        }
        state->wait = std::exchange(promise.wait, Wait{});
        if (state->wait.kind == WaitKind::StartChild)
        {
            // The awaiter lives in the parent's frame, which the child may stop: set it up first.
            Detail::ChildAwaiter* awaiter = std::exchange(promise.childStart, nullptr);
            State child = Create(awaiter->TakeChild(), state->host, true);
            awaiter->SetState(child);
            state->child = child;
            if (child->routine)
                Resume(child);
            // The child may have stopped this routine and destroyed its frame. The next turn then
            // returns from the first branch without touching the promise.
            if (state->stopped)
                continue;
            if (!child->done)
            {
                state->wait = Wait::Of(WaitKind::Child);
                state->wait.child = child;
                // Registered only once the child is known to be waiting. A child that ends in its
                // first run finds no waiter here, and the loop resumes the parent instead, so it
                // is resumed once.
                child->waiters.push_back(state);
                return;
            }
        }
        else if (state->wait.kind == WaitKind::Child && state->wait.child && !state->wait.child->done)
        {
            state->wait.child->waiters.push_back(state);
            return;
        }
        else if (state->wait.kind != WaitKind::Child)
        {
            Stamp(state->wait);
            return;
        }
        // The awaited routine has already ended: go straight on.
        state->child.reset();
        state->wait = {};
        state->running = true;
        state->routine.resume();
        state->running = false;
    }
}

// Turns a duration into a point in time: 0.25 seconds begun at 0.1 become 0.35. The frame and
// serial let passes skip waits that began too recently.
void Scheduler::Stamp(Wait& wait)
{
    wait.frame = time_.frameCount();
    wait.serial = ++serial_;
    if (wait.kind == WaitKind::Seconds)
        wait.seconds += time_.timeAsDouble();
    else if (wait.kind == WaitKind::Realtime)
        wait.seconds += time_.realtimeSinceStartupAsDouble();
}

void Scheduler::Suspend(Detail::Continuation task, Wait wait)
{
    auto state = NewState();
    state->task = task;
    if (task.frame != nullptr)
        state->owner = task.frame->owner;
    state->wait = std::move(wait);
    entries_.push_back(state);
    if (state->wait.kind == WaitKind::Child)
    {
        // The routine has already ended. Waiting a frame keeps the task from being resumed inside
        // its own call to Suspend.
        if (!state->wait.child || state->wait.child->done)
            state->wait = Wait::Of(WaitKind::NextFrame);
        else
        {
            state->wait.child->waiters.push_back(state);
            return;
        }
    }
    Stamp(state->wait);
}

// Runs its body once per state, since done is set first. Waiters are collected before any is
// resumed, because whether the error has a taker must be known before it is reported.
void Scheduler::Finish(const State& state)
{
    if (state->done)
        return;
    state->done = true;
    if (!state->task.handle && state->host != 0)
    {
        auto count = hostCounts_.find(state->host);
        if (count != hostCounts_.end() && --count->second <= 0)
            hostCounts_.erase(count);
    }
    state->child.reset();
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    bool observed = state->awaited;
    std::vector<State> resume;
    for (auto& weak : waiters)
    {
        State waiter = weak.lock();
        // A waiter may have ended or moved on since it registered; it counts only if it still
        // waits for this very routine.
        if (!waiter || waiter->done || waiter->stopped || waiter->wait.kind != WaitKind::Child ||
            waiter->wait.child != state)
            continue;
        observed = true;
        resume.push_back(std::move(waiter));
    }
    if (state->error && !observed)
    {
        state->errorReported = true;
        report_(state->error);
    }
    for (auto& waiter : resume)
    {
        waiter->child.reset();
        // Checked again because a waiter resumed earlier in this loop may have stopped this one.
        if (!waiter->done && !waiter->stopped && !DropIfEnded(waiter))
            Resume(waiter);
    }
}

void Scheduler::Stop(const RoutineHandle& routine)
{
    if (auto state = routine.state())
        StopState(state);
}

void Scheduler::StopAll(std::int64_t host)
{
    if (host == 0 || hostCounts_.find(host) == hostCounts_.end())
        return;
    // Collected first, since stopping runs destructors and waiters that can start routines and so
    // change entries_. Routines started meanwhile are not stopped by this call.
    std::vector<State> matching;
    for (const auto& state : entries_)
        if (state->host == host && !state->done && !state->stopped)
            matching.push_back(state);
    for (const auto& state : matching)
        StopState(state);
}

void Scheduler::StopState(const State& state)
{
    if (state->done || state->stopped || state->task.handle)
        return;
    // Set before the child is stopped, so that the child's Finish does not resume this routine as
    // a waiter.
    state->stopped = true;
    state->error = nullptr;
    // Holds a child begun by awaiting it directly. A routine waited for through a handle is only
    // in wait.child and keeps running.
    if (auto child = std::exchange(state->child, nullptr))
        StopState(child);
    // A routine that stops itself ends at its next wait (AfterSuspend); those waiting for a
    // stopped routine go on as if it had ended.
    if (!state->running)
    {
        DestroyFrame(*state);
        Finish(state);
    }
}

void Scheduler::DestroyFrame(RoutineState& state)
{
    // The handle is cleared before destruction, so code run by the frame's destructors cannot
    // destroy it a second time.
    if (auto frame = std::exchange(state.routine, {}))
        frame.destroy();
}

template <class Ready>
void Scheduler::Pass(Ready&& ready)
{
    // Waits stamped during this pass get a higher serial and are left for a later one. If the pass
    // starts at 7 and resumes a routine that waits again with 8, a visit further down the list
    // skips it.
    const std::uint64_t start = serial_;
    const std::size_t count = entries_.size();
    const bool outer = !passing_;
    passing_ = true;
    for (std::size_t i = 0; i < count; ++i)
    {
        // A copy, because resuming can append to entries_ and move its elements.
        State state = entries_[i];
        if (state->done || state->stopped || state->wait.serial > start || DropIfEnded(state))
            continue;
        bool due = false;
        try
        {
            due = ready(*state);
        }
        catch (...)
        {
            // A condition that throws ends its routine, reported like any escaping exception.
            auto error = std::current_exception();
            // Stopping also resumes the waiters, which go on without an exception; the error goes
            // to the callback alone.
            StopState(state);
            report_(error);
            continue;
        }
        if (due)
            Resume(state);
    }
    // A pass inside another must not erase entries, as the outer one still walks the list by
    // index.
    if (!outer)
        return;
    passing_ = false;
    std::erase_if(entries_, [](const State& state) { return state->done || state->stopped; });
}

bool Scheduler::DropIfEnded(const State& state)
{
    if (!state->owner.ended() || state->done || state->stopped)
        return false;
    if (state->task.handle)
    {
        state->done = true;
        state->wait = {};
        // Taken out first, so the entry no longer refers to the task while its frame is being
        // dropped.
        Detail::Continuation task = std::exchange(state->task, {});
        if (task.frame != nullptr)
            Detail::Drop(*task.frame);
        else
            task.handle.destroy();
        return true;
    }
    StopState(state);
    return true;
}

void Scheduler::DropEnded()
{
    // Dropping an entry can change the list, so the ended ones are gathered first and checked
    // again one by one.
    std::vector<State> ended;
    for (const auto& state : entries_)
        if (!state->done && !state->stopped && state->owner.ended())
            ended.push_back(state);
    for (const auto& state : ended)
        DropIfEnded(state);
    // A pass under way walks the list by index and tidies it itself.
    if (!passing_)
        std::erase_if(entries_, [](const State& state) { return state->done || state->stopped; });
}

// Does not compare frames, so a routine waiting in a loop resumes once per step even when a frame
// has several.
void Scheduler::RunFixedStep()
{
    Pass([](const RoutineState& state) { return state.wait.kind == WaitKind::FixedStep; });
}

void Scheduler::RunFrame()
{
    const std::int64_t frame = time_.frameCount();
    // A little slack, so that a wait of exactly n frames' worth of time does not slip a frame to
    // the rounding of summed deltas.
    constexpr double slack = 1e-9;
    // Ten additions of 0.1 give 0.9999999999999999, so without the slack a wait of one second
    // would end in frame 11 instead of 10.
    const double now = time_.timeAsDouble() + slack;
    const double realNow = time_.realtimeSinceStartupAsDouble() + slack;
    Pass(
        [&](const RoutineState& state)
        {
            const Wait& wait = state.wait;
            // A wait begun in frame 4 is first checked in frame 5, so neither zero seconds nor a
            // condition that already holds ends it sooner.
            if (wait.frame >= frame)
                return false;
            switch (wait.kind)
            {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::Seconds:
                return now >= wait.seconds;
            case WaitKind::Realtime:
                return realNow >= wait.seconds;
            case WaitKind::Until:
                // The field until holds the result that ends the wait, so one kind serves
                // conditions that must become true and those that must become false.
                return wait.predicate() == wait.until;
            case WaitKind::Operation:
                return !wait.operation || wait.operation->isDone();
            // Fixed-step and end-of-frame waits have their own passes, and a wait for a routine is
            // ended by Finish.
            default:
                return false;
            }
        });
}

void Scheduler::RunEndOfFrame()
{
    Pass([](const RoutineState& state) { return state.wait.kind == WaitKind::EndOfFrame; });
}

std::size_t Scheduler::activeCount() const
{
    // Counted rather than taken from the size, since finished entries stay listed until a pass or
    // DropEnded removes them.
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const State& state)
                                                  { return !state->done && !state->stopped; }));
}

} // namespace Async
