/*
 * Numbers the placements an advert can be requested for and passes their names to KX_ENUM. The
 * values are written out, so reordering the entries does not renumber them.
 */
#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Util::Ads
{

// The moment a feature asks for an advert; its name travels in every advert event and answer.
enum class AdPlacementType
{
    // The advert signals that carry a placement start from this value, so it is what arrives when
    // the sender sets none.
    None = 0,
    DoubleCurrencyRate = 1,
    DoubleOfflineCurrency = 2,
    GiftUpgrade = 3,
    TopBanner = 4,
    FreeStoreItem = 5,
    // The entries named as interstitials hold 6 to 10, then 12 and 13, so a single range test
    // cannot pick them out.
    SwitchBiomeInterstitial = 6,
    CloseStoreViewInterstitial = 7,
    ClosePurchaseViewInterstitial = 8,
    AnimalUnlockInterstitial = 9,
    LevelUpInterstitial = 10,
    AnotherBonusGift = 11,
    CloseJournalViewInterstitial = 12,
    CloseBoostViewInterstitial = 13,
    HoldAds = 14,
    DoubleButterflyBonus = 15,
    FreeCurrencyHearts = 16,
    FreeCurrencyGems = 17,
    MegaDrop = 18,
    Debug = 19,
    FreePlatform = 20,
    UnlockStoreItem = 21,
    UpgradeTrial = 22,
};
// Repeats the entries by hand, so a new placement has to be added here too.
KX_ENUM(AdPlacementType, "Kestrix.Util.Ads.AdPlacementType", None, DoubleCurrencyRate, DoubleOfflineCurrency,
        GiftUpgrade, TopBanner, FreeStoreItem, SwitchBiomeInterstitial, CloseStoreViewInterstitial,
        ClosePurchaseViewInterstitial, AnimalUnlockInterstitial, LevelUpInterstitial, AnotherBonusGift,
        CloseJournalViewInterstitial, CloseBoostViewInterstitial, HoldAds, DoubleButterflyBonus,
        FreeCurrencyHearts, FreeCurrencyGems, MegaDrop, Debug, FreePlatform, UnlockStoreItem, UpgradeTrial)

} // namespace Kestrix::Util::Ads
