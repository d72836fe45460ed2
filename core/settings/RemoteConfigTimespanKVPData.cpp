#include "core/settings/RemoteConfigTimespanKVPData.h"

#include <cmath>
#include <stdexcept>

namespace Zoravel::Data
{
namespace
{

// Hours as ticks, rounded to the millisecond.
__int128 HoursToTicks(float hours)
{
    const double milliseconds = std::round(static_cast<double>(hours) * 3'600'000.0);
    if (!std::isfinite(milliseconds) || std::fabs(milliseconds) > 9.2e14)
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return static_cast<__int128>(milliseconds) * Engine::TimeSpan::TicksPerMillisecond;
}

} // namespace

bool RemoteConfigTimespanKVPData::ShouldThisBeActive(Engine::DateTime startTime, bool& updateStart) const
{
    const __int128 duration = HoursToTicks(DurationHours());
    const __int128 cooldown = HoursToTicks(CooldownHours());
    const __int128 start = startTime.Ticks();
    const __int128 now = Engine::DateTime::Now().Ticks();
    // Compared in wide integers, so no window length near the ends of the calendar can overflow.
    updateStart = start < now - duration - cooldown;
    const bool coolingDown = start + duration <= now && now < start + duration + cooldown;
    return !coolingDown;
}

} // namespace Zoravel::Data
