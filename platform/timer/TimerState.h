#pragma once

#include <functional>
#include <memory>

namespace Timers
{
class TimerManager;
}

namespace Timers::Detail
{

// A timer as the manager keeps it; handles reach it weakly.
struct TimerState
{
    // Valid while managerLife is; a handle may outlive its manager.
    TimerManager* manager = nullptr;
    std::weak_ptr<const void> managerLife;
    // In the manager's list (finished timers leave it; a restart brings them back).
    bool listed = false;
    double duration = 0.0;
    double start = 0.0;
    double pausedAt = 0.0;
    bool looped = false;
    bool realTime = false;
    bool paused = false;
    bool completed = false;
    bool cancelled = false;
    bool hasOwner = false;
    std::weak_ptr<const void> owner;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
};

} // namespace Timers::Detail
