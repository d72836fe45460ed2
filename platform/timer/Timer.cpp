/*
 * Implements the timer handle on top of a state shared with the manager, which supplies the
 * current time. Elapsed time is not accumulated but computed as now minus start, so pausing and
 * restarting work by moving start.
 */
#include "platform/timer/Timer.h"

#include "platform/timer/TimerManager.h"
#include "platform/timer/TimerState.h"

#include <algorithm>

namespace Timers
{
namespace
{

TimerManager* ManagerOf(const Detail::TimerState& state)
{
    // The state's manager pointer does not show whether the manager still exists, so the life
    // token is checked before it is used.
    return state.managerLife.expired() ? nullptr : state.manager;
}

} // namespace

Timer& Timer::operator=(Timer&& other) noexcept
{
    if (this != &other)
    {
        // The old timer is cancelled before its state is replaced, or it would run on with no
        // handle to stop it. The self-assignment check keeps a timer from cancelling itself.
        Cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

Timer::~Timer()
{
    Cancel();
}

void Timer::Cancel()
{
    if (state_)
        state_->cancelled = true;
}

void Timer::Pause()
{
    TimerManager* manager = state_ ? ManagerOf(*state_) : nullptr;
    if (manager == nullptr || state_->paused || state_->cancelled || state_->completed)
        return;
    state_->paused = true;
    state_->pausedAt = manager->Now(*state_);
}

void Timer::Resume()
{
    TimerManager* manager = state_ ? ManagerOf(*state_) : nullptr;
    if (manager == nullptr || !state_->paused)
        return;
    state_->paused = false;
    // Moves start on by the length of the pause: started at 10, paused at 12 and resumed at 20,
    // start becomes 18 and the elapsed time is still 2.
    state_->start += manager->Now(*state_) - state_->pausedAt;
}

void Timer::Restart()
{
    TimerManager* manager = state_ ? ManagerOf(*state_) : nullptr;
    // Cancelling is final, while a paused or completed timer can be restarted.
    if (manager == nullptr || state_->cancelled)
        return;
    state_->completed = false;
    state_->paused = false;
    state_->start = manager->Now(*state_);
    manager->Adopt(state_);
}

float Timer::duration() const
{
    return state_ ? static_cast<float>(state_->duration) : 0.0f;
}

bool Timer::isLooped() const
{
    return state_ && state_->looped;
}

bool Timer::isCompleted() const
{
    return state_ && state_->completed;
}

bool Timer::isPaused() const
{
    return state_ && state_->paused;
}

bool Timer::isCancelled() const
{
    return !state_ || state_->cancelled;
}

bool Timer::isDone() const
{
    return !state_ || state_->completed || state_->cancelled;
}

float Timer::GetTimeElapsed() const
{
    if (!state_)
        return 0.0f;
    if (state_->completed)
        return static_cast<float>(state_->duration);
    const TimerManager* manager = ManagerOf(*state_);
    const double now = state_->paused || manager == nullptr ? state_->pausedAt : manager->Now(*state_);
    // The clamp keeps a frame that overshoots the end from reporting more than the duration, so
    // the ratio stays within 0 and 1.
    return static_cast<float>(std::clamp(now - state_->start, 0.0, state_->duration));
}

float Timer::GetTimeRemaining() const
{
    return duration() - GetTimeElapsed();
}

float Timer::GetRatioComplete() const
{
    const float total = duration();
    // A timer without a duration would divide by zero, so its ratio jumps from 0 to 1 on
    // completion.
    if (total <= 0.0f)
        return isCompleted() ? 1.0f : 0.0f;
    return GetTimeElapsed() / total;
}

float Timer::GetRatioRemaining() const
{
    return 1.0f - GetRatioComplete();
}

} // namespace Timers
