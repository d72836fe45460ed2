/*
 * Turns an achievement record, and for timed events its saved status stamp, into name and value
 * pairs for analytics. Both functions only read their arguments.
 */
#include "progression/achievements/AchievementAnalytics.h"

#include "platform/runtime/Invariant.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementState.h"

namespace Kestrix::Achievement
{

Analytics::AnalyticsParameters ActiveParameters(AchievementRefresh refresh, const AchievementDataBase& record)
{
    return {{"RefreshType", Engine::EnumToString(refresh)},
            {"AchievementId", Engine::EnumToString(record.AchievementId)},
            {"Category", Engine::EnumToString(record.Category)}};
}

// Call this before changing the status, because a status change renews the stamp and the time
// would come out near zero. A stamp from 90.5 seconds ago gives "90.5".
Analytics::AnalyticsParameters TimedParameters(std::string_view timeName, const AchievementDataBase& record,
                                               const SaveData::AchievementState& state)
{
    double seconds = 0.0;
    const auto stamp = state.LastAchievementStatusUpdate.find(record.AchievementId);
    if (stamp != state.LastAchievementStatusUpdate.end())
        seconds = (Engine::DateTime::Now() - stamp->second).TotalSeconds();
    // The time stays in second place; the command tests read it by that index.
    return {{"AchievementId", Engine::EnumToString(record.AchievementId)},
            {std::string(timeName), Engine::Invariant::ToString(seconds)},
            {"RefreshType", Engine::EnumToString(record.Refresh)},
            {"Category", Engine::EnumToString(record.Category)}};
}

} // namespace Kestrix::Achievement
