#pragma once

#include <cstdint>

namespace Engine
{

class DateTime;
class TimeSpan;

// The one process-wide source of the current time, read by DateTime::Now and UtcNow. It follows
// the system clock unless a test has fixed it. Safe to read from any thread.
class WallClock
{
public:
    static DateTime UtcNow();

    // Fixes the clock at the given instant (a local value is converted; others are taken as UTC).
    static void SetUtcNow(DateTime value);
    // Moves a fixed clock forward (or back); fixes it at the system time first when it follows it.
    static void Advance(TimeSpan by);
    // Follows the system clock again.
    static void Reset();
    static bool IsFixed();
};

} // namespace Engine
