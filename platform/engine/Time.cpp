/*
 * Advances the real, game and fixed clocks. BeginFrame moves game time forward; BeginFixedStep can
 * then be repeated until it returns false, so that fixed time catches up in equal steps.
 */
#include "platform/engine/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{

void Time::SetFixedDeltaTime(float seconds)
{
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(seconds > 0.0f))
        throw std::invalid_argument("Time: the fixed delta time must be positive");
    fixedDeltaTime_ = seconds;
}

void Time::SetMaximumDeltaTime(float seconds)
{
    if (!(seconds > 0.0f))
        throw std::invalid_argument("Time: the maximum delta time must be positive");
    maximumDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale)
{
    if (!(scale >= 0.0f))
        throw std::invalid_argument("Time: the time scale must not be negative");
    timeScale_ = scale;
}

void Time::AdvanceRealtime(double seconds)
{
    realtime_ += std::max(seconds, 0.0);
}

void Time::BeginFrame(double realDelta)
{
    realDelta = std::max(realDelta, 0.0);
    AdvanceRealtime(realDelta);
    ++frameCount_;
    unscaledDeltaTime_ = realDelta;
    unscaledTime_ += realDelta;
    // The cap acts before the scale: a 0.5 s frame with a cap of 0.25 and a scale of 0.5 adds
    // 0.125 to game time, while unscaled time gains the full 0.5.
    deltaTime_ = std::min(realDelta, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
}

bool Time::BeginFixedStep()
{
    // A little slack keeps sums of 0.02 from dropping a step to rounding.
    constexpr double slack = 1e-9;
    // With time_ at 0.05 and steps of 0.02, two steps run (to 0.02 and 0.04) and the third call
    // stops; the remaining 0.01 counts towards a later frame.
    if (fixedTime_ + fixedDeltaTime_ > time_ + slack)
    {
        inFixedStep_ = false;
        return false;
    }
    fixedTime_ += fixedDeltaTime_;
    ++fixedStepCount_;
    inFixedStep_ = true;
    return true;
}

} // namespace Engine
