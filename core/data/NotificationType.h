/*
 * Numbers the red dots from 0 up and keeps -1 for none, the value a new NotificationStatus starts
 * with; KX_ENUM pairs the enumerators with their type name.
 */
#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Data
{

// The red dots of the interface.
enum class NotificationType
{
    None = -1,
    SwitchBiomeButton = 0,
    DailyBonus = 1,
    AchievementCompleted = 2,
    NewAccessory = 3,
    NewWorldGemCost = 4,
    UpgradeTrialAvailable = 5,
    Referral = 6,
};
KX_ENUM(NotificationType, "Kestrix.Data.NotificationType", None, SwitchBiomeButton, DailyBonus,
        AchievementCompleted, NewAccessory, NewWorldGemCost, UpgradeTrialAvailable, Referral)

} // namespace Kestrix::Data
