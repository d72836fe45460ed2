#pragma once

#include <memory>

namespace Async
{

namespace Detail
{
struct RoutineState;
}

// Refers to a started routine, to stop it or wait for it; empty when nothing was started.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : state_(std::move(state)) {}

    // Finished, stopped, or never started.
    bool isDone() const;

    std::shared_ptr<Detail::RoutineState> state() const { return state_.lock(); }

private:
    std::weak_ptr<Detail::RoutineState> state_;
};

} // namespace Async
