#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Every remote key, once: its name (the name the remote configuration uses and the name of its
// property), the type the game reads it as, whose property it is, and its built-in default, in
// the order the defaults are added (the order of Keys). The properties of IServerSettings and
// FirebaseServerSettings, the built-in defaults and their test are all made from this table, so
// a new key is one new row.
//
// X(Key, Read, Face, Default):
//   Read     Bool, Int (32-bit), Float, Text, or IntList (whole numbers between commas), the
//            types of Kestrix::Util::RemoteRead;
//   Face     Shared: a property of IServerSettings; Own: of FirebaseServerSettings only;
//   Default  how the built-in default is given: Bool(v), Int(v), Float(v), Text(v), Enum(a
//            RetentionGiftType value), or None (no built-in default: the key reads empty text and
//            is not among Keys). Where it is given as another type than the key is read as, it
//            reads back as the same value. `deployment` (ServerSettingsDeployment) is in scope.
// clang-format off
#define KX_REMOTE_KEYS(X)                                                                                    \
    X(ShowBannerAds, Bool, Shared, Bool(false))                                                              \
    X(GiftBasketCap, Int, Shared, Int(4))                                                                    \
    X(GiftBasketRange, Int, Shared, Int(10))                                                                 \
    X(GiftWeightExponent, Float, Shared, Int(1))                                                             \
    X(GiftUnlockChance, Float, Shared, Float(0.15f))                                                         \
    X(SpecialDeliveryCap, Int, Shared, Int(3))                                                               \
    X(SpecialDeliveryRange, Int, Shared, Int(5))                                                             \
    X(FreeItemStartingOffset, Int, Shared, Int(4))                                                           \
    X(FreeItemsPerLevel, Int, Shared, Int(2))                                                                \
    X(FreeItemsAvailableAtLevel, Int, Shared, Int(6))                                                        \
    X(GemsItemStartingOffset, Int, Shared, Int(2))                                                           \
    X(GemPurchasableAnimalCount, Int, Shared, Int(2))                                                        \
    X(GemPurchaseableAtAnimal, Int, Shared, Int(6))                                                          \
    X(StoreUnlockSkipLevel, Int, Shared, Int(50))                                                            \
    X(LessXPGrantingForStoreGift, Bool, Shared, Bool(false))                                                 \
    X(ShowBundleTapHandThreshold, Float, Shared, Float(5.0f))                                                \
    X(NewBiomeEnabled, Bool, Shared, Bool(true))                                                             \
    X(SwitchBiomeInterstitialEnabled, Bool, Shared, Bool(false))                                             \
    X(ClosePurchaseViewInterstitialEnabled, Bool, Shared, Bool(false))                                       \
    X(CloseStoreViewInterstitialEnabled, Bool, Shared, Bool(false))                                          \
    X(AnimalUnlockInterstitialEnabled, Bool, Shared, Bool(false))                                            \
    X(LevelUpInterstitialEnabled, Bool, Shared, Bool(false))                                                 \
    X(CloseJournalViewInterstitialEnabled, Bool, Shared, Bool(false))                                        \
    X(CloseBoostViewInterstitialEnabled, Bool, Shared, Bool(false))                                          \
    X(LastInterstitialThresholdInMinutes, Int, Shared, Int(5))                                               \
    X(RewardedAdInterstitialThresholdInMinutes, Int, Shared, Int(5))                                         \
    X(BiomeSwitchCountThreshold, Int, Shared, Int(3))                                                        \
    X(StoreViewOpenCountThreshold, Int, Shared, Int(3))                                                      \
    X(InterstitialExperienceLevelUnlock, Int, Shared, Int(3))                                                \
    X(ChooseStartingWorld, Bool, Shared, Bool(true))                                                         \
    X(PromotionConfigUrl, Text, Shared, Text("disabled"))                                                    \
    X(PromotionRefreshInterval, Int, Shared, Int(10))                                                        \
    X(PromotionEnabled, Bool, Shared, Bool(false))                                                           \
    X(NetworkStatusUrl, Text, Shared, Text(deployment.networkStatusUrl))                                     \
    X(NetworkStatusInterval, Int, Shared, Int(60))                                                           \
    X(TestGroup, Text, Shared, Text("None"))                                                                 \
    X(ButterflyBonusEnabled, Bool, Shared, Bool(false))                                                      \
    X(FreeCurrencyBonusEnabled, Bool, Shared, Bool(false))                                                   \
    X(ButterflyWaveIntervalMinSeconds, Text, Own, Text("30,45,60"))                                          \
    X(ButterflyWaveIntervalMaxSeconds, Text, Own, Text("60,90,120"))                                         \
    X(ButterflyBonusTickMultiplier, Float, Shared, Float(1.0f))                                              \
    X(ButterflyBonusBundleMultiplier, Float, Shared, Float(0.25f))                                           \
    X(FreeCurrencyBonusChance, Float, Shared, Float(0.0f))                                                   \
    X(FreeCurrencyBonusConfig, Text, Shared, Text(""))                                                       \
    X(SaleEnabled, Bool, Shared, Bool(false))                                                                \
    X(BonusGiftIntervalHours, Float, Shared, Int(8))                                                         \
    X(GemCostWelcomeBack, Int, Shared, Int(2))                                                               \
    X(GemCostAnotherDailyGift, Int, Shared, Int(2))                                                          \
    X(GemCostHeartDoubler, Int, Shared, Int(2))                                                              \
    X(GemCostGiftUpgrade, Int, Shared, Int(2))                                                               \
    X(GemCostDoubleButterflyBonus, Int, Shared, Int(2))                                                      \
    X(EnableDoubleButterflyBonus, Bool, Shared, Bool(false))                                                 \
    X(LevelUpGemInterval, Int, Shared, Int(3))                                                               \
    X(LevelUpGemRewardAmount, Int, Shared, Int(3))                                                           \
    X(StoreGemCostBasePrice, Int, Shared, Int(2))                                                            \
    X(AchievementsEnabled, Bool, Shared, Bool(true))                                                         \
    X(AchievementsUnlockLevel, Int, Shared, Int(3))                                                          \
    X(MaxLevelGemAward, Int, Shared, Int(3))                                                                 \
    X(MaxLevelHeartAwardSeconds, Int, Shared, Int(450))                                                      \
    X(EnableFirebaseScreenNameEvents, Bool, Shared, Bool(false))                                             \
    X(AnimalGemPrices, Text, Shared, Text("2,2,2,2,2,2,3,3,4,4,5,8,10,15,20,25,30,35,40,45,50,60,70,80,90,"  \
        "100,110,120,130,140,150,200,250,300,350,400,450,500,600,700,800,900"))                              \
    X(ForcedVersion, Text, Shared, Text("1.0.0"))                                                            \
    X(PromptVersion, Text, Shared, Text("1.0.0"))                                                            \
    X(ShinyRewardedButtons, Bool, Shared, Bool(false))                                                       \
    X(RetentionGiftAvailable, Bool, Shared, Bool(false))                                                     \
    X(RetentionGiftType, Text, Shared, Enum(Boost))                                                          \
    X(RetentionGiftParameter, Text, Shared, Text("10x01h"))                                                  \
    X(AnimalBounceEnabled, Bool, Shared, Bool(false))                                                        \
    X(TutorialVariant, Int, Shared, Int(0))                                                                  \
    X(ShowGiftUpgrade, Int, Shared, Int(0))                                                                  \
    X(EnhancedGiftUpgrade, Bool, Shared, Bool(false))                                                        \
    X(UpgradeStoreFilter, Text, Shared, Text("UpgradesAndGems"))                                             \
    X(HoldAdsEnabled, Bool, Shared, Bool(false))                                                             \
    X(HoldAdsGemReward, Int, Shared, Int(1))                                                                 \
    X(HoldAdsDailyLimit, Int, Shared, Int(4))                                                                \
    X(HoldAdsPromptIntervalInMinutes, Int, Shared, Int(4))                                                   \
    X(RewardedButtonLayouts, Text, Shared, Text(""))                                                         \
    X(AnimalEarnRateModifiers, Text, Shared, Text("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1," \
        "1,1,1,1,1,1,1,1,1,1,1,1"))                                                                          \
    X(AnimalStoreCostExponent, Float, Shared, Float(1.15f))                                                  \
    X(TopBarDoublerButtonActive, Bool, Shared, Bool(false))                                                  \
    X(GiftUnlockLevel, Int, Shared, Int(4))                                                                  \
    X(GiftStrategy, Text, Shared, Text("Default"))                                                           \
    X(SelectWorldOnStartup, Bool, Shared, Bool(true))                                                        \
    X(WorldMergePointsRequired, Text, Shared, Text("0:500,1:500,2:10000,3:10000,4:10000"))                   \
    X(WorldExperienceLevelRequired, Text, Shared, Text("0:20,1:20,2:20,3:20,4:20"))                          \
    X(WorldGemCosts, Text, Shared, Text("0:25:5,1:25:5,2:250:50,3:250:50,4:250:50"))                         \
    X(CloudSaveIntervalSecs, Int, Shared, Int(60))                                                           \
    X(CloudSaveEnabled, Bool, Shared, Bool(false))                                                           \
    X(OfferConfigUrl, Text, Shared, Text(""))                                                                \
    X(GoogleAdmobIDOverrides, Text, Shared, Text(""))                                                        \
    X(AppleAdmobIDOverrides, Text, Shared, Text(""))                                                         \
    X(BannerHeight, Int, Shared, Int(125))                                                                   \
    X(FacebookEnabled, Bool, Shared, Bool(false))                                                            \
    X(BoostTutorialEnabled, Bool, Shared, Bool(true))                                                        \
    X(DailyRewardStrategy, Text, Shared, Text("Calendar"))                                                   \
    X(PNPromptOnStartup, Bool, Shared, Bool(false))                                                          \
    X(WorldUnlockStrategyType, Text, Shared, Text("MergePoint"))                                             \
    X(AdvancePurchasableWorlds, Text, Shared, Text(""))                                                      \
    X(ExclusivelyPurchasableWorlds, Text, Shared, Text("World3,World4,World5HousePets"))                     \
    X(MaxCalendarDays, Int, Shared, Text("30"))                                                              \
    X(OfferCooldownHours, Int, Shared, Int(24))                                                              \
    X(AvailableWorlds, Text, Shared, Text("World1,World2,World3,World4,World5HousePets"))                    \
    X(FeedUrl, Text, Shared, Text("gs://" + deployment.storageBucket + "/feed/{language}/Feed-dev.json"))    \
    X(EventEndDate, Text, Shared, Text(""))                                                                  \
    X(EventPassGemPrice, Text, Shared, Text(""))                                                             \
    X(ActiveEventWorld, Text, Shared, Text(""))                                                              \
    X(SurveyConfigUrl, Text, Shared, Text(""))                                                               \
    X(SurveyCooldownHours, Int, Shared, Int(48))                                                             \
    X(AdMeiationLoadInterval, Int, Shared, Int(30))                                                          \
    X(MegaBundleDropLevel, Int, Shared, Int(15))                                                             \
    X(MegaBundleDropEnabled, Bool, Shared, Bool(false))                                                      \
    X(MegaBundleDropRewardThreshold, Int, Shared, Int(6))                                                    \
    X(MegaBundleDropGemReward, Int, Shared, Int(5))                                                          \
    X(ReferralRewardThresholds, IntList, Shared, Text("1, 3, 6, 10"))                                        \
    X(ReferralRewardAmounts, IntList, Shared, Text("10, 20, 30, 50"))                                        \
    X(ReferralTabLevel, Int, Shared, Int(1))                                                                 \
    X(ReferralTabForceShowHours, Int, Shared, Int(168))                                                      \
    X(ReferralViewForceShow, Bool, Shared, Bool(true))                                                       \
    X(ReferralViewForceCooldownHours, Int, Shared, Int(24))                                                  \
    X(ReferralViewForceExpiryHours, Int, Shared, Int(72))                                                    \
    X(ReferralClaimReward, Int, Shared, Int(10))                                                             \
    X(DynamicLinkConfigUrl, Text, Shared, Text(""))                                                          \
    X(MaxAdWatchInterval, Int, Shared, Int(4))                                                               \
    X(MaxAdWatchForPlatform, Int, Shared, Int(8))                                                            \
    X(AdWatchForPlatform, Bool, Shared, Bool(false))                                                         \
    X(AdWatchForStoreUnlocks, Bool, Shared, Bool(false))                                                     \
    X(BusyBeeBundles, Bool, Shared, Bool(false))                                                             \
    X(FreeGemBalanceCeiling, Int, Shared, Int(100))                                                          \
    X(pAdReward_Bottom, Bool, Shared, Text(""))                                                              \
    X(pAdReward_Top, Bool, Shared, Text(""))                                                                 \
    X(pMTX_Top, Bool, Shared, Text(""))                                                                      \
    X(WorldSelectorOfferDetails, Text, Shared, Text("enabled=true,floor=100,min=50,duration=4,cooldown=72")) \
    X(AdPassBannerOfferDetails, Text, Shared, Text("enabled=true,rew=10,duration=24,cooldown=48,"            \
        "activeViews=pnlFreeCurrencyView.pnlSurpriseBoxNew2"))                                               \
    X(ProductTrialsEnabled, Bool, Shared, Bool(true))                                                        \
    X(ProductTrialDurationInMinutes, Int, Shared, Int(5))                                                    \
    X(ProductTrialCooldownInMinutes, Int, Shared, Int(1440))                                                 \
    X(TwelveTraitsSurveyId, Text, Shared, Text("12Traits"))                                                  \
    X(TwelveTraitsReward, Int, Shared, Int(100))                                                             \
    X(DisableIapItems, Text, Shared, None)
// clang-format on

namespace Kestrix::Util::RemoteRead
{

// The types a remote key is read as.
using Bool = bool;
using Int = std::int32_t;
using Float = float;
using Text = std::string;
using IntList = std::vector<std::int32_t>;

} // namespace Kestrix::Util::RemoteRead
