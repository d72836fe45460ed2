#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::UI
{

// The rewarded buttons whose layout the remote settings choose.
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

// RewardedButtonLayoutSettings: the layout the remote list gives a button type, Default when the
// list names none.
class IRewardedButtonLayoutSettings
{
public:
    virtual ~IRewardedButtonLayoutSettings() = default;

    virtual RewardedButtonLayout GetLayout(RewardedButtonType type) const = 0;
};

} // namespace Zoravel::UI
