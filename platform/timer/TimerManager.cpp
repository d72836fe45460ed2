/*
 * Keeps a runtime's timers and advances them once a frame. Register builds a shared TimerState,
 * lists it and returns a handle; Update walks the list, reports progress, fires what is due and
 * drops what is finished. Elapsed time is not added up: it is the timer's clock minus start, so
 * pausing and looping work by moving start. Cancelling just sets a flag, and entries leave the
 * list at the end of a pass.
 */
#include "platform/timer/TimerManager.h"

#include "platform/engine/FramePhase.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/timer/TimerState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Timers
{
namespace
{

// A float duration as the decimal it was written as (0.3f counts 0.3 s, not 0.30000001), so a
// timer is not a frame late when the frames add up to exactly its duration.
double AsWritten(float seconds)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, seconds);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

// Sums of frame deltas drift by a few ulps.
constexpr double slack = 1e-9;

} // namespace

TimerManager::TimerManager(Engine::Runtime& runtime) : runtime_(runtime)
{
    frame_ = runtime.AddFrameCallback(Engine::FramePhase::TimersAndTweens, [this] { Update(); });
}

TimerManager::~TimerManager() = default;

double TimerManager::Now(const Detail::TimerState& state) const
{
    const Engine::Time& time = runtime_.time();
    return state.realTime ? time.realtimeSinceStartupAsDouble() : time.timeAsDouble();
}

Timer TimerManager::Register(float duration, std::function<void()> onComplete, TimerOptions options)
{
    // Written as a negation so that NaN, which also fails this comparison, is rejected too.
    if (!(duration >= 0.0f))
        throw std::invalid_argument("Timer: the duration must not be negative");
    // With no duration, the loop step in Update could not move start on and would take fmod by
    // zero.
    if (options.looped && duration == 0.0f)
        throw std::invalid_argument("Timer: a repeating timer needs a positive duration");
    auto state = std::make_shared<Detail::TimerState>();
    state->manager = this;
    state->managerLife = life_;
    state->duration = AsWritten(duration);
    state->looped = options.looped;
    state->realTime = options.realTime;
    state->start = Now(*state);
    state->onComplete = std::move(onComplete);
    state->onUpdate = std::move(options.onUpdate);
    if (options.owner != nullptr)
    {
        // An empty weak_ptr also counts as expired, so the flag tells a timer without an owner
        // from one whose owner has gone.
        state->hasOwner = true;
        state->owner = options.owner->LifeToken();
    }
    Adopt(state);
    return Timer(std::move(state));
}

void TimerManager::Adopt(const std::shared_ptr<Detail::TimerState>& state)
{
    // A timer restarted in its own callback is still listed; a second entry would run it twice a
    // frame.
    if (state->listed)
        return;
    state->listed = true;
    (updating_ ? added_ : timers_).push_back(state);
}

void TimerManager::CancelAll()
{
    for (auto* list : {&timers_, &added_})
        for (auto& state : *list)
            state->cancelled = true;
}

void TimerManager::PauseAll()
{
    for (auto* list : {&timers_, &added_})
        for (auto& state : *list)
            if (!state->paused && !state->cancelled && !state->completed)
            {
                state->paused = true;
                state->pausedAt = Now(*state);
            }
}

void TimerManager::ResumeAll()
{
    for (auto* list : {&timers_, &added_})
        for (auto& state : *list)
            if (state->paused)
            {
                state->paused = false;
                // Moves start by the length of the pause: started at 2, paused at 5 and resumed at
                // 9, a timer gets start 6 and still has 3 s elapsed.
                state->start += Now(*state) - state->pausedAt;
            }
}

std::size_t TimerManager::activeCount() const
{
    std::size_t count = 0;
    for (const auto* list : {&timers_, &added_})
        for (const auto& state : *list)
            count += state->cancelled || state->completed ? 0 : 1;
    return count;
}

void TimerManager::Update()
{
    updating_ = true;
    // By index over the list as it stood: a callback may register, cancel or restart timers, and
    // the shared state keeps a running callback alive even if its handle goes.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::shared_ptr<Detail::TimerState> state = timers_[i];
        if (state->cancelled || state->completed || state->paused)
            continue;
        if (state->hasOwner && state->owner.expired())
        {
            state->cancelled = true;
            continue;
        }
        const double now = Now(*state);
        try
        {
            if (state->onUpdate)
                state->onUpdate(static_cast<float>(std::min(now - state->start, state->duration)));
            // onUpdate may have cancelled or paused the timer, so the flags are read again.
            if (state->cancelled || state->paused || now - state->start + slack < state->duration)
                continue;
            if (state->looped)
            {
                // Adding the duration rather than taking now keeps late frames from shifting the
                // rhythm. With duration 1, start 0 and now 5.4, start becomes 1, then 5.4 -
                // fmod(4.4, 1) = 5, so the next firing is due at 6.
                state->start += state->duration;
                // After a long gap (real time in the background) it fires once and keeps its phase.
                if (now - state->start + slack >= state->duration)
                    state->start = now - std::fmod(now - state->start, state->duration);
            }
            else
            {
                // Set before onComplete runs, so that a restart from the callback is not
                // overwritten.
                state->completed = true;
            }
            if (state->onComplete)
                state->onComplete();
        }
        catch (...)
        {
            // Caught per timer, so the pass goes on and updating_ is reset. An exception from
            // onUpdate skips the due check until the next frame.
            runtime_.ReportException(std::current_exception());
        }
    }
    updating_ = false;
    std::erase_if(timers_,
                  [](const auto& state)
                  {
                      const bool finished = state->cancelled || state->completed;
                      if (finished)
                          state->listed = false;
                      return finished;
                  });
    for (auto& state : added_)
        timers_.push_back(std::move(state));
    added_.clear();
}

} // namespace Timers
