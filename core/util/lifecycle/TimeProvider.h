#pragma once

#include "core/util/lifecycle/ITimeProvider.h"

namespace Engine
{
class Time;
}

namespace Kestrix::Util
{

// The clock over the wall clock (local time) and the engine's fixed-step time.
class TimeProvider final : public ITimeProvider
{
public:
    explicit TimeProvider(const Engine::Time& time) : time_(time) {}

    Engine::DateTime Now() const override;
    float GameTime() const override;
    int ModifierHours() const override { return modifierHours_; }
    void SetModifierHours(int hours) override { modifierHours_ = hours; }

private:
    const Engine::Time& time_;
    int modifierHours_ = 0;
};

} // namespace Kestrix::Util
