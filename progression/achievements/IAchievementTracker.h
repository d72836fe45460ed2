#pragma once

#include "platform/runtime/DateTime.h"
#include "progression/achievements/AchievementEnums.h"
#include "progression/achievements/AchievementId.h"

#include <cstdint>
#include <vector>

namespace Kestrix::Achievement
{

class IAchievementProcessorMetadata;

// The status machine of achievements and quests, as the commands, texts and views see it.
class IAchievementTracker
{
public:
    virtual ~IAchievementTracker() = default;

    virtual void Initialize() = 0;
    // The stored status (Locked without one); current and max 0 without an active processor.
    virtual AchievementStatus GetProgress(AchievementId id, std::int64_t& current, std::int64_t& max) = 0;
    virtual IAchievementProcessorMetadata* GetMetadata(AchievementId id) = 0;
    // True, dropping the processor and its snapshot, when the achievement is Completed.
    virtual bool ClaimAchievement(AchievementId id) = 0;
    virtual void ProcessUnlockedAchievements(const std::vector<AchievementId>& ids) = 0;
    virtual Engine::DateTime GetNextAchievementRefresh(AchievementRefresh refresh) = 0;
};

} // namespace Kestrix::Achievement
