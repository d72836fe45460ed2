#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace Async
{
class Operation;
}

namespace Async::Detail
{

struct RoutineState;

enum class WaitKind
{
    None,
    NextFrame,
    Seconds,
    Realtime,
    FixedStep,
    EndOfFrame,
    Until,
    StartChild,
    Child,
    Operation,
};

// What a suspended routine or task waits for. The scheduler stamps it when the wait begins: the
// frame, a serial number (so a pass never resumes what suspended during that pass) and, for
// timed waits, the deadline.
struct Wait
{
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    bool until = true;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> child;
    std::shared_ptr<Operation> operation;
    std::int64_t frame = 0;
    std::uint64_t serial = 0;

    static Wait Of(WaitKind kind, double seconds = 0.0)
    {
        Wait wait;
        wait.kind = kind;
        wait.seconds = seconds;
        return wait;
    }
};

} // namespace Async::Detail
