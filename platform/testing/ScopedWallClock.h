#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/runtime/WallClock.h"

namespace Engine::Testing
{

// Fixes the process wall clock (DateTime::Now, UtcNow, Today) for the life of the object and
// lets a test move it; the clock follows the system again afterwards.
class ScopedWallClock
{
public:
    explicit ScopedWallClock(DateTime utcNow) { WallClock::SetUtcNow(utcNow); }
    ~ScopedWallClock() { WallClock::Reset(); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

    void Set(DateTime utcNow) { WallClock::SetUtcNow(utcNow); }
    void Advance(TimeSpan by) { WallClock::Advance(by); }
};

} // namespace Engine::Testing
