#pragma once

#include "platform/async/Lifetime.h"
#include "platform/async/Routine.h"
#include "platform/async/RoutineHandle.h"
#include "platform/async/TaskState.h"
#include "platform/async/Wait.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Async
{

class FrameClock;
class MainThreadQueue;

namespace Detail
{

// One running routine, or one task suspended on a frame-based wait.
struct RoutineState
{
    std::coroutine_handle<RoutinePromise> routine;
    Continuation task;
    // The routine's or the task's owner: once it ends, the entry is dropped, never resumed.
    Lifetime owner;
    std::int64_t host = 0;
    Wait wait;
    bool running = false;
    bool done = false;
    bool stopped = false;
    // Someone waits for the result from the start (a parent routine or a task), so an exception
    // is theirs rather than unhandled.
    bool awaited = false;
    bool errorReported = false;
    std::exception_ptr error;
    std::shared_ptr<RoutineState> child;
    std::vector<std::weak_ptr<RoutineState>> waiters;
};

} // namespace Detail

// Runs the routines of a runtime and resumes tasks that wait for frames, time, routines or
// loading operations. Owned by the runtime, which calls the Run passes in its frame phases:
// RunFixedStep after each step's FixedUpdate, RunFrame after Update, RunEndOfFrame at the end of
// the frame. Routines belong to a host key (a behaviour's instance id, a RoutineHost's key, 0
// for routines that tasks wait for) so they can be stopped together. An exception escaping a
// routine goes to whoever waits for it, or else to the report callback; the frame goes on.
// A routine or a waiting task whose owner has ended (see Lifetime) is dropped at its next check
// instead of resumed. Scheduler::Current() is the latest scheduler made and not yet destroyed:
// tasks reach it without being handed one.
class Scheduler
{
public:
    Scheduler(const FrameClock& clock, std::shared_ptr<MainThreadQueue> mainThread,
              std::function<void(std::exception_ptr)> report);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    // Destroys every routine and every task still waiting.
    ~Scheduler();

    static Scheduler* Current();

    // Runs the routine up to its first wait.
    RoutineHandle Start(Routine routine, std::int64_t host);
    // Stopping destroys the routine's frame (at its next wait if it is the one running); those
    // waiting for it go on.
    void Stop(const RoutineHandle& routine);
    void StopAll(std::int64_t host);
    std::int64_t NewHostKey() { return --lastHostKey_; }

    // For task awaitables: resumes the task once the wait is over.
    void Suspend(Detail::Continuation task, Detail::Wait wait);
    // For tasks that wait for a routine: started with host 0, the task as its awaiter.
    std::shared_ptr<Detail::RoutineState> StartAwaited(Routine routine);

    void RunFixedStep();
    void RunFrame();
    void RunEndOfFrame();
    // Drops at once what belongs to owners that have ended (a container calls it as it ends, so
    // that the frames go while their objects still stand).
    void DropEnded();
    void Clear();

    // The scopes whose objects' routines and tasks end with them.
    OwnerScopes& ownerScopes() { return *ownerScopes_; }
    const OwnerScopes& ownerScopes() const { return *ownerScopes_; }
    // Where tasks completed on other threads continue; may be null.
    const std::shared_ptr<MainThreadQueue>& mainThread() const { return mainThread_; }
    // An exception that escaped a routine or a forgotten task.
    void Report(std::exception_ptr error) const;

    // Routines and waiting tasks not yet finished.
    std::size_t activeCount() const;

private:
    using State = std::shared_ptr<Detail::RoutineState>;

    State Create(Routine routine, std::int64_t host, bool awaited);
    State Launch(Routine routine, std::int64_t host, bool awaited);
    void Resume(const State& state);
    // Drops the entry when its owner has ended; true when it did.
    bool DropIfEnded(const State& state);
    void AfterSuspend(const State& state);
    void Stamp(Detail::Wait& wait);
    void Finish(const State& state);
    void StopState(const State& state);
    void DestroyFrame(Detail::RoutineState& state);
    template <class Ready>
    void Pass(Ready&& ready);

    const FrameClock& time_;
    std::shared_ptr<MainThreadQueue> mainThread_;
    std::function<void(std::exception_ptr)> report_;
    std::shared_ptr<OwnerScopes> ownerScopes_;
    Scheduler* previous_ = nullptr;
    std::vector<State> entries_;
    // Running routines per host, so that deactivating objects without routines costs nothing.
    std::unordered_map<std::int64_t, int> hostCounts_;
    std::uint64_t serial_ = 0;
    std::int64_t lastHostKey_ = 0;
    bool passing_ = false;
};

} // namespace Async
