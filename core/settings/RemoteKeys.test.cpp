#include "core/settings/ServerSettingsFixture.test.h"
#include "platform/runtime/Invariant.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Kestrix::Util::Tests
{
namespace
{

using I = IServerSettings;
using S = FirebaseServerSettings;

// How a key's built-in default is given to the service (its read type may differ).
enum class Given
{
    Bool,
    Int,
    Float,
    Text,
    Enum,
    None, // no built-in default
};

// One remote key: its name, how it is read, its built-in default, and a remote text that reads
// back as a value different from the default.
struct KeyRow
{
    std::string key;
    Given given;
    std::function<std::string(const S&)> read; // the property's value, as comparable text
    std::string expected;
    std::string remoteText;
    std::string remoteExpected;
};

std::string Show(bool v)
{
    return v ? "true" : "false";
}
std::string Show(std::int32_t v)
{
    return Engine::Invariant::ToString(v);
}
std::string Show(float v)
{
    return Engine::Invariant::ToString(v);
}
std::string Show(const std::string& v)
{
    return '"' + v + '"';
}
std::string Show(const std::vector<std::int32_t>& v)
{
    std::string text;
    for (std::int32_t n : v)
        text += Show(n) + ";";
    return text;
}

// The helpers' parameter types pin each property's read type.
template <class C>
KeyRow Bool(std::string key, bool (C::*property)() const, bool expected, Given given = Given::Bool)
{
    return {key,
            given,
            [property](const S& s) { return Show((s.*property)()); },
            Show(expected),
            expected ? "off" : "yes",
            Show(!expected)};
}
template <class C>
KeyRow Int(std::string key, std::int32_t (C::*property)() const, std::int32_t expected,
           Given given = Given::Int)
{
    return {key,
            given,
            [property](const S& s) { return Show((s.*property)()); },
            Show(expected),
            Show(expected + 1000),
            Show(expected + 1000)};
}
template <class C>
KeyRow Float(std::string key, float (C::*property)() const, float expected, Given given = Given::Float)
{
    return {key,     given,       [property](const S& s) { return Show((s.*property)()); }, Show(expected),
            "12.75", Show(12.75f)};
}
template <class C>
KeyRow Text(std::string key, std::string (C::*property)() const, std::string expected,
            Given given = Given::Text)
{
    return {key,
            given,
            [property](const S& s) { return Show((s.*property)()); },
            Show(expected),
            "remote " + key,
            Show("remote " + key)};
}
template <class C>
KeyRow List(std::string key, std::vector<std::int32_t> (C::*property)() const,
            std::vector<std::int32_t> expected)
{
    return {key,
            Given::Text,
            [property](const S& s) { return Show((s.*property)()); },
            Show(expected),
            "7, 8",
            Show(std::vector<std::int32_t>{7, 8})};
}

// The keys in the order of their table, with their read types and built-in defaults.
const std::vector<KeyRow>& Table()
{
    static const std::vector<KeyRow> rows = {
        Bool("ShowBannerAds", &I::ShowBannerAds, false),
        Int("GiftBasketCap", &I::GiftBasketCap, 4),
        Int("GiftBasketRange", &I::GiftBasketRange, 10),
        Float("GiftWeightExponent", &I::GiftWeightExponent, 1.0f, Given::Int),
        Float("GiftUnlockChance", &I::GiftUnlockChance, 0.15f),
        Int("SpecialDeliveryCap", &I::SpecialDeliveryCap, 3),
        Int("SpecialDeliveryRange", &I::SpecialDeliveryRange, 5),
        Int("FreeItemStartingOffset", &I::FreeItemStartingOffset, 4),
        Int("FreeItemsPerLevel", &I::FreeItemsPerLevel, 2),
        Int("FreeItemsAvailableAtLevel", &I::FreeItemsAvailableAtLevel, 6),
        Int("GemsItemStartingOffset", &I::GemsItemStartingOffset, 2),
        Int("GemPurchasableAnimalCount", &I::GemPurchasableAnimalCount, 2),
        Int("GemPurchaseableAtAnimal", &I::GemPurchaseableAtAnimal, 6),
        Int("StoreUnlockSkipLevel", &I::StoreUnlockSkipLevel, 50),
        Bool("LessXPGrantingForStoreGift", &I::LessXPGrantingForStoreGift, false),
        Float("ShowBundleTapHandThreshold", &I::ShowBundleTapHandThreshold, 5.0f),
        Bool("NewBiomeEnabled", &I::NewBiomeEnabled, true),
        Bool("SwitchBiomeInterstitialEnabled", &I::SwitchBiomeInterstitialEnabled, false),
        Bool("ClosePurchaseViewInterstitialEnabled", &I::ClosePurchaseViewInterstitialEnabled, false),
        Bool("CloseStoreViewInterstitialEnabled", &I::CloseStoreViewInterstitialEnabled, false),
        Bool("AnimalUnlockInterstitialEnabled", &I::AnimalUnlockInterstitialEnabled, false),
        Bool("LevelUpInterstitialEnabled", &I::LevelUpInterstitialEnabled, false),
        Bool("CloseJournalViewInterstitialEnabled", &I::CloseJournalViewInterstitialEnabled, false),
        Bool("CloseBoostViewInterstitialEnabled", &I::CloseBoostViewInterstitialEnabled, false),
        Int("LastInterstitialThresholdInMinutes", &I::LastInterstitialThresholdInMinutes, 5),
        Int("RewardedAdInterstitialThresholdInMinutes", &I::RewardedAdInterstitialThresholdInMinutes, 5),
        Int("BiomeSwitchCountThreshold", &I::BiomeSwitchCountThreshold, 3),
        Int("StoreViewOpenCountThreshold", &I::StoreViewOpenCountThreshold, 3),
        Int("InterstitialExperienceLevelUnlock", &I::InterstitialExperienceLevelUnlock, 3),
        Bool("ChooseStartingWorld", &I::ChooseStartingWorld, true),
        Text("PromotionConfigUrl", &I::PromotionConfigUrl, "disabled"),
        Int("PromotionRefreshInterval", &I::PromotionRefreshInterval, 10),
        Bool("PromotionEnabled", &I::PromotionEnabled, false),
        Text("NetworkStatusUrl", &I::NetworkStatusUrl, ServerSettingsDeployment{}.networkStatusUrl),
        Int("NetworkStatusInterval", &I::NetworkStatusInterval, 60),
        Text("TestGroup", &I::TestGroup, "None"),
        Bool("ButterflyBonusEnabled", &I::ButterflyBonusEnabled, false),
        Bool("FreeCurrencyBonusEnabled", &I::FreeCurrencyBonusEnabled, false),
        Text("ButterflyWaveIntervalMinSeconds", &S::ButterflyWaveIntervalMinSeconds, "30,45,60"),
        Text("ButterflyWaveIntervalMaxSeconds", &S::ButterflyWaveIntervalMaxSeconds, "60,90,120"),
        Float("ButterflyBonusTickMultiplier", &I::ButterflyBonusTickMultiplier, 1.0f),
        Float("ButterflyBonusBundleMultiplier", &I::ButterflyBonusBundleMultiplier, 0.25f),
        Float("FreeCurrencyBonusChance", &I::FreeCurrencyBonusChance, 0.0f),
        Text("FreeCurrencyBonusConfig", &I::FreeCurrencyBonusConfig, ""),
        Bool("SaleEnabled", &I::SaleEnabled, false),
        Float("BonusGiftIntervalHours", &I::BonusGiftIntervalHours, 8.0f, Given::Int),
        Int("GemCostWelcomeBack", &I::GemCostWelcomeBack, 2),
        Int("GemCostAnotherDailyGift", &I::GemCostAnotherDailyGift, 2),
        Int("GemCostHeartDoubler", &I::GemCostHeartDoubler, 2),
        Int("GemCostGiftUpgrade", &I::GemCostGiftUpgrade, 2),
        Int("GemCostDoubleButterflyBonus", &I::GemCostDoubleButterflyBonus, 2),
        Bool("EnableDoubleButterflyBonus", &I::EnableDoubleButterflyBonus, false),
        Int("LevelUpGemInterval", &I::LevelUpGemInterval, 3),
        Int("LevelUpGemRewardAmount", &I::LevelUpGemRewardAmount, 3),
        Int("StoreGemCostBasePrice", &I::StoreGemCostBasePrice, 2),
        Bool("AchievementsEnabled", &I::AchievementsEnabled, true),
        Int("AchievementsUnlockLevel", &I::AchievementsUnlockLevel, 3),
        Int("MaxLevelGemAward", &I::MaxLevelGemAward, 3),
        Int("MaxLevelHeartAwardSeconds", &I::MaxLevelHeartAwardSeconds, 450),
        Bool("EnableFirebaseScreenNameEvents", &I::EnableFirebaseScreenNameEvents, false),
        Text("AnimalGemPrices", &I::AnimalGemPrices,
             "2,2,2,2,2,2,3,3,4,4,5,8,10,15,20,25,30,35,40,45,50,60,70,80,90,100,110,120,130,140,150,200,250,"
             "300,350,400,450,500,600,700,800,900"),
        Text("ForcedVersion", &I::ForcedVersion, "1.0.0"),
        Text("PromptVersion", &I::PromptVersion, "1.0.0"),
        Bool("ShinyRewardedButtons", &I::ShinyRewardedButtons, false),
        Bool("RetentionGiftAvailable", &I::RetentionGiftAvailable, false),
        Text("RetentionGiftType", &I::RetentionGiftType, "Boost", Given::Enum),
        Text("RetentionGiftParameter", &I::RetentionGiftParameter, "10x01h"),
        Bool("AnimalBounceEnabled", &I::AnimalBounceEnabled, false),
        Int("TutorialVariant", &I::TutorialVariant, 0),
        Int("ShowGiftUpgrade", &I::ShowGiftUpgrade, 0),
        Bool("EnhancedGiftUpgrade", &I::EnhancedGiftUpgrade, false),
        Text("UpgradeStoreFilter", &I::UpgradeStoreFilter, "UpgradesAndGems"),
        Bool("HoldAdsEnabled", &I::HoldAdsEnabled, false),
        Int("HoldAdsGemReward", &I::HoldAdsGemReward, 1),
        Int("HoldAdsDailyLimit", &I::HoldAdsDailyLimit, 4),
        Int("HoldAdsPromptIntervalInMinutes", &I::HoldAdsPromptIntervalInMinutes, 4),
        Text("RewardedButtonLayouts", &I::RewardedButtonLayouts, ""),
        Text("AnimalEarnRateModifiers", &I::AnimalEarnRateModifiers,
             "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"),
        Float("AnimalStoreCostExponent", &I::AnimalStoreCostExponent, 1.15f),
        Bool("TopBarDoublerButtonActive", &I::TopBarDoublerButtonActive, false),
        Int("GiftUnlockLevel", &I::GiftUnlockLevel, 4),
        Text("GiftStrategy", &I::GiftStrategy, "Default"),
        Bool("SelectWorldOnStartup", &I::SelectWorldOnStartup, true),
        Text("WorldMergePointsRequired", &I::WorldMergePointsRequired, "0:500,1:500,2:10000,3:10000,4:10000"),
        Text("WorldExperienceLevelRequired", &I::WorldExperienceLevelRequired, "0:20,1:20,2:20,3:20,4:20"),
        Text("WorldGemCosts", &I::WorldGemCosts, "0:25:5,1:25:5,2:250:50,3:250:50,4:250:50"),
        Int("CloudSaveIntervalSecs", &I::CloudSaveIntervalSecs, 60),
        Bool("CloudSaveEnabled", &I::CloudSaveEnabled, false),
        Text("OfferConfigUrl", &I::OfferConfigUrl, ""),
        Text("GoogleAdmobIDOverrides", &I::GoogleAdmobIDOverrides, ""),
        Text("AppleAdmobIDOverrides", &I::AppleAdmobIDOverrides, ""),
        Int("BannerHeight", &I::BannerHeight, 125),
        Bool("FacebookEnabled", &I::FacebookEnabled, false),
        Bool("BoostTutorialEnabled", &I::BoostTutorialEnabled, true),
        Text("DailyRewardStrategy", &I::DailyRewardStrategy, "Calendar"),
        Bool("PNPromptOnStartup", &I::PNPromptOnStartup, false),
        Text("WorldUnlockStrategyType", &I::WorldUnlockStrategyType, "MergePoint"),
        Text("AdvancePurchasableWorlds", &I::AdvancePurchasableWorlds, ""),
        Text("ExclusivelyPurchasableWorlds", &I::ExclusivelyPurchasableWorlds,
             "World3,World4,World5HousePets"),
        Int("MaxCalendarDays", &I::MaxCalendarDays, 30, Given::Text),
        Int("OfferCooldownHours", &I::OfferCooldownHours, 24),
        Text("AvailableWorlds", &I::AvailableWorlds, "World1,World2,World3,World4,World5HousePets"),
        Text("FeedUrl", &I::FeedUrl,
             "gs://" + ServerSettingsDeployment{}.storageBucket + "/feed/{language}/Feed-dev.json"),
        Text("EventEndDate", &I::EventEndDate, ""),
        Text("EventPassGemPrice", &I::EventPassGemPrice, ""),
        Text("ActiveEventWorld", &I::ActiveEventWorld, ""),
        Text("SurveyConfigUrl", &I::SurveyConfigUrl, ""),
        Int("SurveyCooldownHours", &I::SurveyCooldownHours, 48),
        Int("AdMeiationLoadInterval", &I::AdMeiationLoadInterval, 30),
        Int("MegaBundleDropLevel", &I::MegaBundleDropLevel, 15),
        Bool("MegaBundleDropEnabled", &I::MegaBundleDropEnabled, false),
        Int("MegaBundleDropRewardThreshold", &I::MegaBundleDropRewardThreshold, 6),
        Int("MegaBundleDropGemReward", &I::MegaBundleDropGemReward, 5),
        List("ReferralRewardThresholds", &I::ReferralRewardThresholds, {1, 3, 6, 10}),
        List("ReferralRewardAmounts", &I::ReferralRewardAmounts, {10, 20, 30, 50}),
        Int("ReferralTabLevel", &I::ReferralTabLevel, 1),
        Int("ReferralTabForceShowHours", &I::ReferralTabForceShowHours, 168),
        Bool("ReferralViewForceShow", &I::ReferralViewForceShow, true),
        Int("ReferralViewForceCooldownHours", &I::ReferralViewForceCooldownHours, 24),
        Int("ReferralViewForceExpiryHours", &I::ReferralViewForceExpiryHours, 72),
        Int("ReferralClaimReward", &I::ReferralClaimReward, 10),
        Text("DynamicLinkConfigUrl", &I::DynamicLinkConfigUrl, ""),
        Int("MaxAdWatchInterval", &I::MaxAdWatchInterval, 4),
        Int("MaxAdWatchForPlatform", &I::MaxAdWatchForPlatform, 8),
        Bool("AdWatchForPlatform", &I::AdWatchForPlatform, false),
        Bool("AdWatchForStoreUnlocks", &I::AdWatchForStoreUnlocks, false),
        Bool("BusyBeeBundles", &I::BusyBeeBundles, false),
        Int("FreeGemBalanceCeiling", &I::FreeGemBalanceCeiling, 100),
        Bool("pAdReward_Bottom", &I::pAdReward_Bottom, false, Given::Text),
        Bool("pAdReward_Top", &I::pAdReward_Top, false, Given::Text),
        Bool("pMTX_Top", &I::pMTX_Top, false, Given::Text),
        Text("WorldSelectorOfferDetails", &I::WorldSelectorOfferDetails,
             "enabled=true,floor=100,min=50,duration=4,cooldown=72"),
        Text(
            "AdPassBannerOfferDetails", &I::AdPassBannerOfferDetails,
            "enabled=true,rew=10,duration=24,cooldown=48,activeViews=pnlFreeCurrencyView.pnlSurpriseBoxNew2"),
        Bool("ProductTrialsEnabled", &I::ProductTrialsEnabled, true),
        Int("ProductTrialDurationInMinutes", &I::ProductTrialDurationInMinutes, 5),
        Int("ProductTrialCooldownInMinutes", &I::ProductTrialCooldownInMinutes, 1440),
        Text("TwelveTraitsSurveyId", &I::TwelveTraitsSurveyId, "12Traits"),
        Int("TwelveTraitsReward", &I::TwelveTraitsReward, 100),
        Text("DisableIapItems", &I::DisableIapItems, "", Given::None),
    };
    return rows;
}

class RemoteKeys : public ServerSettingsFixture
{
};

TEST_F(RemoteKeys, KeysListsEveryKeyWithADefaultInTableOrder)
{
    std::vector<std::string> expected;
    for (const KeyRow& row : Table())
        if (row.given != Given::None)
            expected.push_back(row.key);
    ASSERT_EQ(Table().size(), 139u);
    EXPECT_EQ(expected.size(), 138u);
    EXPECT_EQ(settings->Keys(), expected);
    EXPECT_THAT(settings->Keys(), ::testing::Not(::testing::Contains("DisableIapItems")));
}

TEST_F(RemoteKeys, EveryDefaultIsGivenAsThePartSaysAndHandedToTheService)
{
    ASSERT_EQ(settings->DefaultSettings().size(), 138u);
    ASSERT_EQ(remoteConfig.defaults().size(), 138u);
    for (std::size_t i = 0; i + 1 < Table().size(); ++i)
    {
        const KeyRow& row = Table()[i];
        const auto& [key, value] = settings->DefaultSettings()[i];
        EXPECT_EQ(key, row.key);
        EXPECT_EQ(remoteConfig.defaults()[i].first, row.key);
        const Given given = std::holds_alternative<bool>(value)           ? Given::Bool
                            : std::holds_alternative<std::int32_t>(value) ? Given::Int
                            : std::holds_alternative<float>(value)        ? Given::Float
                            : std::holds_alternative<std::string>(value)  ? Given::Text
                                                                          : Given::Enum;
        EXPECT_EQ(given, row.given) << row.key;
    }
}

TEST_F(RemoteKeys, EveryPropertyReadsItsBuiltInDefaultBeforeAnyActivation)
{
    ASSERT_FALSE(settings->IsReady());
    for (const KeyRow& row : Table())
        EXPECT_EQ(row.read(*settings), row.expected) << row.key;
}

TEST_F(RemoteKeys, EveryPropertyReadsTheRemoteValueOfItsOwnKey)
{
    for (const KeyRow& row : Table())
        remoteConfig.SetServerValue(row.key, row.remoteText);
    FetchAndActivate();
    ASSERT_TRUE(settings->IsReady());
    for (const KeyRow& row : Table())
    {
        EXPECT_EQ(row.read(*settings), row.remoteExpected) << row.key;
        EXPECT_EQ(settings->GetValueOrDefault(row.key), row.remoteText) << row.key;
    }
}

} // namespace
} // namespace Kestrix::Util::Tests
