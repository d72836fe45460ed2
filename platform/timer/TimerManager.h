#pragma once

#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "platform/timer/Timer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{
class Object;
class Runtime;
} // namespace Engine

namespace Timers
{

namespace Detail
{
struct TimerState;
}

// How a timer counts and when it ends, named at the call:
// `Register(1.0f, refresh, {.looped = true, .owner = &gameObject()})`.
struct TimerOptions
{
    // Fires every duration until cancelled, instead of once.
    bool looped = false;
    // Counts real time, which runs on with a time scale of 0 and in the background.
    bool realTime = false;
    // Ends quietly when this object is destroyed.
    const Engine::Object* owner = nullptr;
    // Receives the seconds elapsed, every frame the timer runs.
    std::function<void(float)> onUpdate = {};
};

// One-shot and repeating timers of a runtime, advanced in the frame's "timers and tweens"
// phase. They count game time (the frame's scaled time, which stops with a time scale of 0 and
// while the app is paused) unless asked for real time (which runs on in the background). A timer
// with an owner object ends quietly when the owner is destroyed. Timers registered during the
// timer pass are first checked in the next frame; a repeating timer keeps its phase, firing at
// most once a frame.
class TimerManager
{
public:
    using Inject = Di::Deps<Engine::Runtime&>;

    explicit TimerManager(Engine::Runtime& runtime);
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;
    ~TimerManager();

    [[nodiscard]] Timer Register(float duration, std::function<void()> onComplete, TimerOptions options = {});

    void CancelAll();
    void PauseAll();
    void ResumeAll();
    // Timers not yet done.
    std::size_t activeCount() const;

    // One pass over the timers; the frame calls it.
    void Update();

private:
    friend class Timer;

    double Now(const Detail::TimerState& state) const;
    // Puts a restarted timer back in the list.
    void Adopt(const std::shared_ptr<Detail::TimerState>& state);

    Engine::Runtime& runtime_;
    std::vector<std::shared_ptr<Detail::TimerState>> timers_;
    std::vector<std::shared_ptr<Detail::TimerState>> added_;
    bool updating_ = false;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    Engine::ScopedConnection frame_;
};

} // namespace Timers
