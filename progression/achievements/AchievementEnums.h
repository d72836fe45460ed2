#pragma once

#include "platform/runtime/Enum.h"
#include "progression/achievements/AchievementTypeNames.h"

namespace Kestrix::Achievement
{

enum class AchievementStatus
{
    Locked = 0,
    Unlocked = 1,  // active, counting
    Completed = 2, // target reached, reward waiting
    Claimed = 3,
    Blocked = 4, // expired by a refresh, or waiting for one
};
KX_ENUM(AchievementStatus, TypeNames::Status, Locked, Unlocked, Completed, Claimed, Blocked)

// Daily and weekly quests, and one-off achievements (Never).
enum class AchievementRefresh
{
    Daily = 0,
    Weekly = 1,
    Never = 2,
};
KX_ENUM(AchievementRefresh, TypeNames::Refresh, Daily, Weekly, Never)

enum class AchievementCategory
{
    Engagement = 0,
    Retention = 1,
    Revenue = 2,
    Other = 100,
};
KX_ENUM(AchievementCategory, TypeNames::Category, Engagement, Retention, Revenue, Other)

enum class AchievementRewardCurrency
{
    Premium = 0,         // gems
    FixedGrind = 1,      // a fixed number of hearts
    MultiplierGrind = 2, // seconds of the board's heart income
};
KX_ENUM(AchievementRewardCurrency, TypeNames::RewardCurrency, Premium, FixedGrind, MultiplierGrind)

enum class AchievementType
{
    CollectionAchievement = 0,
    SpendAchievement = 1,
    WatchAdAchievement = 2,
    MergeAchievement = 3,
    BoostAchievement = 4,
    TotalMergeAchievement = 5,
    ButterflyAchievement = 6,
    BoostDurationAchievement = 7,
    DailyBonusAchievement = 8,
    OpenContainerAchievement = 9,
    BuyAchievement = 10,
    TotalActiveAccessoryAchievement = 11,
};
KX_ENUM(AchievementType, TypeNames::Type, CollectionAchievement, SpendAchievement, WatchAdAchievement,
        MergeAchievement, BoostAchievement, TotalMergeAchievement, ButterflyAchievement,
        BoostDurationAchievement, DailyBonusAchievement, OpenContainerAchievement, BuyAchievement,
        TotalActiveAccessoryAchievement)

} // namespace Kestrix::Achievement
