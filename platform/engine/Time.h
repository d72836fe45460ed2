#pragma once

#include "platform/async/FrameClock.h"

#include <cstdint>

namespace Engine
{

// The frame clock. The front end chooses each frame's real delta (tests pass a fixed one); game
// time is that delta, clamped to maximumDeltaTime and scaled by timeScale. Fixed steps of
// fixedDeltaTime are taken from game time, so fixedTime (the game's "game time") stops with the
// time scale at 0 and while the app is paused, when no frame runs. Inside FixedUpdate, deltaTime
// and time give the fixed step's values.
class Time final : public Async::FrameClock
{
public:
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
    void SetFixedDeltaTime(float seconds);
    float maximumDeltaTime() const { return static_cast<float>(maximumDeltaTime_); }
    void SetMaximumDeltaTime(float seconds);
    float timeScale() const { return static_cast<float>(timeScale_); }
    void SetTimeScale(float scale);

    float time() const { return static_cast<float>(timeAsDouble()); }
    double timeAsDouble() const override { return inFixedStep_ ? fixedTime_ : time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    double fixedTimeAsDouble() const { return fixedTime_; }
    // Real time since the runtime started, paused time included.
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }
    double realtimeSinceStartupAsDouble() const override { return realtime_; }
    // Frames run so far; the first frame is 1.
    std::int64_t frameCount() const override { return frameCount_; }
    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedTimeStep() const { return inFixedStep_; }

private:
    friend class Runtime;

    void AdvanceRealtime(double seconds);
    void BeginFrame(double realDelta);
    bool BeginFixedStep();
    void EndFixedSteps() { inFixedStep_ = false; }

    double deltaTime_ = 0.0;
    double unscaledDeltaTime_ = 0.0;
    double fixedDeltaTime_ = 0.02;
    double maximumDeltaTime_ = 1.0 / 3.0;
    double timeScale_ = 1.0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double realtime_ = 0.0;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace Engine
