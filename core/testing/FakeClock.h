#pragma once

#include "core/util/lifecycle/ITimeProvider.h"

namespace Kestrix::Testing
{

// The game's clock for tests: Now and GameTime are whatever the test sets; the debug offset in
// hours is added to Now as the real clock adds it.
class FakeClock final : public Util::ITimeProvider
{
public:
    Engine::DateTime now = Engine::DateTime(2026, 1, 1, 12, 0, 0, Engine::DateTimeKind::Local);
    float gameTime = 0.0f;

    Engine::DateTime Now() const override { return now.AddHours(modifierHours_); }
    float GameTime() const override { return gameTime; }
    int ModifierHours() const override { return modifierHours_; }
    void SetModifierHours(int hours) override { modifierHours_ = hours; }

private:
    int modifierHours_ = 0;
};

} // namespace Kestrix::Testing
