#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Views
{

// The side tabs, one per feature that wants the player's attention.
enum class TabId
{
    PartyPass = 0,
    SwitchBiome = 1,
    MegaDrop = 2,
    StarterPack = 3,
    DynamicPack = 4,
    Referral = 5,
    RewardCalendar = 6,
    DailyDelivery = 7,
    Survey = 8,
    None = 9,
    UpgradeTrial = 10,
};
KX_ENUM(TabId, "Kestrix.Views.TabId", PartyPass, SwitchBiome, MegaDrop, StarterPack, DynamicPack, Referral,
        RewardCalendar, DailyDelivery, Survey, None, UpgradeTrial)

// The side of the screen a tab sits on.
enum class TabPos
{
    Left = 0,
    Right = 1,
};
KX_ENUM(TabPos, "Kestrix.Views.TabPos", Left, Right)

} // namespace Kestrix::Views
