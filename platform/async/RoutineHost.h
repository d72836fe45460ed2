#pragma once

#include "platform/async/Routine.h"
#include "platform/async/RoutineHandle.h"

#include <cstdint>

namespace Async
{

class Scheduler;

// Owns routines for code that is not a scene object (services, tests); its routines stop when
// it is destroyed. Scene objects start routines on their behaviours instead.
class RoutineHost
{
public:
    explicit RoutineHost(Scheduler& scheduler);
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    ~RoutineHost();

    RoutineHandle StartCoroutine(Routine routine);
    // Only this host's routines are stopped.
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

private:
    Scheduler& scheduler_;
    std::int64_t key_;
};

} // namespace Async
