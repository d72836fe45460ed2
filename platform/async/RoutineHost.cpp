/*
 * Starts and stops routines under one key taken from the scheduler, which itself keeps the
 * routines, so a host holds no list of them.
 */
#include "platform/async/RoutineHost.h"

#include "platform/async/Scheduler.h"

namespace Async
{

RoutineHost::RoutineHost(Scheduler& scheduler) : scheduler_(scheduler), key_(scheduler.NewHostKey()) {}

RoutineHost::~RoutineHost()
{
    StopAllCoroutines();
}

RoutineHandle RoutineHost::StartCoroutine(Routine routine)
{
    return scheduler_.Start(std::move(routine), key_);
}

void RoutineHost::StopCoroutine(const RoutineHandle& routine)
{
    auto state = routine.state();
    // A handle whose routine is gone has no state and is ignored.
    if (state && state->host == key_)
        scheduler_.Stop(routine);
}

void RoutineHost::StopAllCoroutines()
{
    scheduler_.StopAll(key_);
}

} // namespace Async
