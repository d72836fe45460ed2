/*
 * Gives every gem change a named cause: callers pass one of these values to the wallet's
 * RewardGems along with the amount. The KX_ENUM line repeats the enumerators in the same order, so
 * a new reason has to be added in both lists.
 */
#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Game
{

// Why the gem balance moved; the wallet names it in analytics ("Reason"). The wallet's class
// exposes it as CurrencyTracker::GemRewardReason.
enum class GemRewardReason
{
    DailyBonus = 0,
    LevelUp = 1,
    AnotherDailyGift = 2,
    // Spending reasons stand beside earning ones because a purchase also goes through RewardGems,
    // with a negative amount.
    AnimalStorePurchase = 3,
    Debug = 4,
    CurrencyPack = 5,
    GiftUpgrade = 6,
    WelcomeBack = 7,
    HeartDoubler = 8,
    BoostPurchase = 9,
    AccessoryPurchase = 10,
    MaxLevelMerge = 11,
    AchievementClaimed = 12,
    SocialFollow = 13,
    RetentionGift = 14,
    HoldAds = 15,
    DoubleButterflyBonus = 16,
    UnlockTarnwick = 17,
    BundleOffer = 18,
    DailyDelivery = 19,
    PartyPass = 20,
    Survey = 21,
    FreeCurrency = 22,
    MegaBundleDrop = 23,
    Referral = 24,
    ReferralValidation = 25,
    WorldSelectorOfferBonus = 26,
};
// The quoted name uses the nested form, CurrencyTracker+GemRewardReason, although the enum is
// declared at namespace level here.
KX_ENUM(GemRewardReason, "Zoravel.Game.CurrencyTracker+GemRewardReason", DailyBonus, LevelUp,
        AnotherDailyGift, AnimalStorePurchase, Debug, CurrencyPack, GiftUpgrade, WelcomeBack, HeartDoubler,
        BoostPurchase, AccessoryPurchase, MaxLevelMerge, AchievementClaimed, SocialFollow, RetentionGift,
        HoldAds, DoubleButterflyBonus, UnlockTarnwick, BundleOffer, DailyDelivery, PartyPass, Survey,
        FreeCurrency, MegaBundleDrop, Referral, ReferralValidation, WorldSelectorOfferBonus)

} // namespace Zoravel::Game
