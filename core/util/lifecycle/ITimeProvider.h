#pragma once

#include "platform/runtime/DateTime.h"

namespace Kestrix::Util
{

// The game's clock.
class ITimeProvider
{
public:
    virtual ~ITimeProvider() = default;

    // The device's local time plus ModifierHours hours.
    virtual Engine::DateTime Now() const = 0;
    // Seconds of game time at the latest fixed step; it stops while the app is paused.
    virtual float GameTime() const = 0;
    virtual int ModifierHours() const = 0;
    virtual void SetModifierHours(int hours) = 0;
};

} // namespace Kestrix::Util
