#pragma once

#include "core/analytics/IAnalyticsProvider.h"

#include <string_view>

namespace Kestrix::SaveData
{
class AchievementState;
}

// The parameters of the achievement events, enum values by name.
namespace Kestrix::Achievement
{

class AchievementDataBase;
enum class AchievementRefresh;

// "AchievementActive": "RefreshType", "AchievementId", "Category".
Analytics::AnalyticsParameters ActiveParameters(AchievementRefresh refresh,
                                                const AchievementDataBase& record);
// "AchievementCompleted" and "AchievementClaimed": the id, the seconds since its last status
// stamp (0 without one) under timeName, "RefreshType" and "Category".
Analytics::AnalyticsParameters TimedParameters(std::string_view timeName, const AchievementDataBase& record,
                                               const SaveData::AchievementState& state);

} // namespace Kestrix::Achievement
