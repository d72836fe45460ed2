/*
 * Turns a boost-duration record's four parts into one time span or a short label, and finds a
 * record of the set by a linear search.
 */
#include "progression/achievements/AchievementData.h"

#include <fmt/format.h>

namespace Kestrix::Achievement
{

Engine::TimeSpan BoostDurationAchievementData::Duration() const
{
    return Engine::TimeSpan(DurationDays, DurationHours, DurationMinutes, DurationSeconds);
}

std::string BoostDurationAchievementData::DurationString() const
{
    const Engine::TimeSpan duration = Duration();
    // The largest unit above zero wins and the rest is dropped: 1 day and 5 hours gives "1d".
    if (duration.Days() > 0)
        return fmt::format("{}d", duration.Days());
    if (duration.Hours() > 0)
        return fmt::format("{}h", duration.Hours());
    if (duration.Minutes() > 0)
        return fmt::format("{}m", duration.Minutes());
    return fmt::format("{:02}:{:02}:{:02}", duration.Days(), duration.Hours(), duration.Minutes());
}

const AchievementDataBase* AchievementSet::GetAchievement(AchievementId id) const
{
    // Empty entries are skipped, so a null pointer in the list is not dereferenced.
    for (const auto& record : Achievements)
        if (record && record->AchievementId == id)
            return record.get();
    return nullptr;
}

} // namespace Kestrix::Achievement
