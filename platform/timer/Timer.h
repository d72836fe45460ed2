#pragma once

#include <memory>

namespace Timers
{

namespace Detail
{
struct TimerState;
}

// The handle of one registered timer, owned by whoever registered it: destroying or replacing
// the handle cancels the timer, so a view's timers go with the view. An empty handle (default,
// or moved from) ignores every call. Calls are safe from inside the timer's own callbacks.
class Timer
{
public:
    Timer() = default;
    Timer(Timer&& other) noexcept : state_(std::move(other.state_)) {}
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    explicit operator bool() const { return state_ != nullptr; }

    // Stops it for good; no callback runs after this.
    void Cancel();
    void Pause();
    void Resume();
    // Counts the full duration again from now; re-arms a finished one-shot timer (from its own
    // completion callback too).
    void Restart();

    float duration() const;
    bool isLooped() const;
    bool isCompleted() const;
    bool isPaused() const;
    bool isCancelled() const;
    // Completed (one-shot) or cancelled: it will not fire again unless restarted.
    bool isDone() const;

    float GetTimeElapsed() const;
    float GetTimeRemaining() const;
    float GetRatioComplete() const;
    float GetRatioRemaining() const;

private:
    friend class TimerManager;
    explicit Timer(std::shared_ptr<Detail::TimerState> state) : state_(std::move(state)) {}

    std::shared_ptr<Detail::TimerState> state_;
};

} // namespace Timers
