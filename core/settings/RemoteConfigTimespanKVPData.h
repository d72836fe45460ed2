#pragma once

#include "core/settings/RemoteConfigKVPStringData.h"
#include "platform/runtime/DateTime.h"

namespace Zoravel::Data
{

// A record of an offer that runs for a window of "duration" hours from a start the caller
// keeps, followed by a cool-down of "cooldown" hours.
class RemoteConfigTimespanKVPData : public RemoteConfigKVPStringData
{
public:
    // Hours beyond MaxHours either way read as the built-in value, like any value that does not fit.
    static constexpr float MaxHours = 2.5e8f;
    float DurationHours() const { return GetCachedValueWithin("duration", -MaxHours, MaxHours); }
    float CooldownHours() const { return GetCachedValueWithin("cooldown", -MaxHours, MaxHours); }

    // False exactly while the window is over and its cool-down runs (start + duration <= now <
    // start + duration + cool-down), by the device's local clock; true before (also for a start
    // in the future) and after. updateStart tells whether the window and its cool-down have both
    // fully passed, so that the caller may start a new window.
    bool ShouldThisBeActive(Engine::DateTime startTime, bool& updateStart) const;

protected:
    using RemoteConfigKVPStringData::RemoteConfigKVPStringData;
};

} // namespace Zoravel::Data
