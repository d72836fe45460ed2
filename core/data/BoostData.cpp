/*
 * Shortens a boost's duration to one unit by testing from days downwards, so 1 day and 5 hours
 * gives "1d".
 */
#include "core/data/BoostData.h"

#include <fmt/format.h>

namespace Kestrix::Data
{

std::string BoostData::DurationString() const
{
    const Engine::TimeSpan duration = Duration();
    if (duration.Days() >= 1)
        return fmt::format("{}d", duration.Days());
    if (duration.Hours() >= 1)
        return fmt::format("{}h", duration.Hours());
    if (duration.Minutes() >= 1)
        return fmt::format("{}m", duration.Minutes());
    // Seconds are not printed, so 45 seconds shows only zeros.
    return fmt::format("{:02}:{:02}:{:02}", duration.Days(), duration.Hours(), duration.Minutes());
}

} // namespace Kestrix::Data
