#include "platform/runtime/WallClock.h"

#include "platform/runtime/DateTime.h"

#include <atomic>
#include <chrono>

namespace Engine
{

namespace
{
// Ticks of the fixed UTC time, or -1 while the clock follows the system. The one piece of
// process-wide state of the runtime, so that tests can fix "now" for every reader at once.
std::atomic<std::int64_t> fixedTicks{-1};

std::int64_t SystemTicks()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpochTicks +
           std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}
} // namespace

DateTime WallClock::UtcNow()
{
    const std::int64_t fixed = fixedTicks.load(std::memory_order_relaxed);
    return DateTime(fixed >= 0 ? fixed : SystemTicks(), DateTimeKind::Utc);
}

void WallClock::SetUtcNow(DateTime value)
{
    if (value.Kind() == DateTimeKind::Local)
        value = value.ToUniversalTime();
    fixedTicks.store(value.Ticks(), std::memory_order_relaxed);
}

void WallClock::Advance(TimeSpan by)
{
    SetUtcNow(UtcNow() + by);
}

void WallClock::Reset()
{
    fixedTicks.store(-1, std::memory_order_relaxed);
}

bool WallClock::IsFixed()
{
    return fixedTicks.load(std::memory_order_relaxed) >= 0;
}

} // namespace Engine
