#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::UI
{

// The offers whose advert and gem buttons remote configuration can lay out.
enum class RewardedButtonType
{
    DoubleOffline = 0,
    UpgradeGift = 1,
    CurrencyMultiplier = 2,
    FreeStoreItem = 3,
    AnotherBonusGift = 4,
    DoubleButterflyBonus = 5,
};
KX_ENUM(RewardedButtonType, "Zoravel.UI.RewardedButtonType", DoubleOffline, UpgradeGift, CurrencyMultiplier,
        FreeStoreItem, AnotherBonusGift, DoubleButterflyBonus)

// How one offer's button pair is laid out; Default is the layout built into the screen.
enum class RewardedButtonLayout
{
    Default = 0,
    PrimaryVideo = 1,
    PrimaryGems = 2,
    NoGems = 3,
    NoVideo = 4,
};
KX_ENUM(RewardedButtonLayout, "Zoravel.UI.RewardedButtonLayout", Default, PrimaryVideo, PrimaryGems, NoGems,
        NoVideo)

} // namespace Zoravel::UI
