#pragma once

#include "core/data/MinMax.h"
#include "core/data/WorldId.h"
#include "platform/engine/Event.h"
#include "platform/runtime/TimeSpan.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Zoravel::Data
{
class RemoteConfigKVPStringData;
}

namespace Kestrix::Util
{

// The remote settings: one typed read-only property per remote key, named exactly like the key.
// Until the first activation every key reads the value the remote-configuration service holds
// for it, its built-in default unless remote values are already active. A value whose text does
// not fit the property's type throws std::invalid_argument (or std::out_of_range) on every read
// until the value changes. Readers that keep something derived from a setting listen to
// OnSettingsUpdated.
class IServerSettings
{
public:
    virtual ~IServerSettings() = default;

    // Every key with a built-in default, in the order they were added; DisableIapItems, which
    // has none, is not among them.
    virtual const std::vector<std::string>& Keys() const = 0;
    // The service's current text for the key, read afresh on every call (for the debug screen).
    virtual std::string GetValueOrDefault(std::string_view key) const = 0;
    // True from the first completed activation on, for the rest of the run.
    virtual bool IsReady() const = 0;
    // Raised after every completed activation.
    virtual Engine::Sink<IServerSettings&> OnSettingsUpdated() = 0;

    // The world lists of AvailableWorlds, AdvancePurchasableWorlds and ExclusivelyPurchasableWorlds:
    // names (or numbers) of worlds, unreadable pieces skipped. A running event world whose end
    // date has passed is left out.
    virtual std::vector<Zoravel::Game::WorldId> GetAvailableWorlds() const = 0;
    virtual std::vector<Zoravel::Game::WorldId> GetAdvancePurchasableWorlds() const = 0;
    virtual std::vector<Zoravel::Game::WorldId> GetExclusivelyPurchasableWorlds() const = 0;
    // The shortest and longest wait before butterfly wave index; later waves use the first.
    virtual MinMax<Engine::TimeSpan> GetButterflyWaveIntervalForIndex(int index) const = 0;
    // The first key-value record whose class is exactly T, or null (a base class finds nothing).
    template <class T>
    const T* GetKVPData() const
    {
        return static_cast<const T*>(FindKVPData(typeid(T)));
    }

    // The keys, in the order of the built-in defaults (the order of Keys).
    virtual bool ShowBannerAds() const = 0;
    virtual std::int32_t GiftBasketCap() const = 0;
    virtual std::int32_t GiftBasketRange() const = 0;
    virtual float GiftWeightExponent() const = 0;
    virtual float GiftUnlockChance() const = 0;
    virtual std::int32_t SpecialDeliveryCap() const = 0;
    virtual std::int32_t SpecialDeliveryRange() const = 0;
    virtual std::int32_t FreeItemStartingOffset() const = 0;
    virtual std::int32_t FreeItemsPerLevel() const = 0;
    virtual std::int32_t FreeItemsAvailableAtLevel() const = 0;
    virtual std::int32_t GemsItemStartingOffset() const = 0;
    virtual std::int32_t GemPurchasableAnimalCount() const = 0;
    virtual std::int32_t GemPurchaseableAtAnimal() const = 0;
    virtual std::int32_t StoreUnlockSkipLevel() const = 0;
    virtual bool LessXPGrantingForStoreGift() const = 0;
    virtual float ShowBundleTapHandThreshold() const = 0;
    virtual bool NewBiomeEnabled() const = 0;
    virtual bool SwitchBiomeInterstitialEnabled() const = 0;
    virtual bool ClosePurchaseViewInterstitialEnabled() const = 0;
    virtual bool CloseStoreViewInterstitialEnabled() const = 0;
    virtual bool AnimalUnlockInterstitialEnabled() const = 0;
    virtual bool LevelUpInterstitialEnabled() const = 0;
    virtual bool CloseJournalViewInterstitialEnabled() const = 0;
    virtual bool CloseBoostViewInterstitialEnabled() const = 0;
    virtual std::int32_t LastInterstitialThresholdInMinutes() const = 0;
    virtual std::int32_t RewardedAdInterstitialThresholdInMinutes() const = 0;
    virtual std::int32_t BiomeSwitchCountThreshold() const = 0;
    virtual std::int32_t StoreViewOpenCountThreshold() const = 0;
    virtual std::int32_t InterstitialExperienceLevelUnlock() const = 0;
    virtual bool ChooseStartingWorld() const = 0;
    virtual std::string PromotionConfigUrl() const = 0;
    virtual std::int32_t PromotionRefreshInterval() const = 0;
    virtual bool PromotionEnabled() const = 0;
    virtual std::string NetworkStatusUrl() const = 0;
    virtual std::int32_t NetworkStatusInterval() const = 0;
    virtual std::string TestGroup() const = 0;
    virtual bool ButterflyBonusEnabled() const = 0;
    virtual bool FreeCurrencyBonusEnabled() const = 0;
    // ButterflyWaveIntervalMinSeconds and ...MaxSeconds are read through
    // GetButterflyWaveIntervalForIndex.
    virtual float ButterflyBonusTickMultiplier() const = 0;
    virtual float ButterflyBonusBundleMultiplier() const = 0;
    virtual float FreeCurrencyBonusChance() const = 0;
    virtual std::string FreeCurrencyBonusConfig() const = 0;
    virtual bool SaleEnabled() const = 0;
    virtual float BonusGiftIntervalHours() const = 0;
    virtual std::int32_t GemCostWelcomeBack() const = 0;
    virtual std::int32_t GemCostAnotherDailyGift() const = 0;
    virtual std::int32_t GemCostHeartDoubler() const = 0;
    virtual std::int32_t GemCostGiftUpgrade() const = 0;
    virtual std::int32_t GemCostDoubleButterflyBonus() const = 0;
    virtual bool EnableDoubleButterflyBonus() const = 0;
    virtual std::int32_t LevelUpGemInterval() const = 0;
    virtual std::int32_t LevelUpGemRewardAmount() const = 0;
    virtual std::int32_t StoreGemCostBasePrice() const = 0;
    virtual bool AchievementsEnabled() const = 0;
    virtual std::int32_t AchievementsUnlockLevel() const = 0;
    virtual std::int32_t MaxLevelGemAward() const = 0;
    virtual std::int32_t MaxLevelHeartAwardSeconds() const = 0;
    virtual bool EnableFirebaseScreenNameEvents() const = 0;
    virtual std::string AnimalGemPrices() const = 0;
    virtual std::string ForcedVersion() const = 0;
    virtual std::string PromptVersion() const = 0;
    virtual bool ShinyRewardedButtons() const = 0;
    virtual bool RetentionGiftAvailable() const = 0;
    virtual std::string RetentionGiftType() const = 0;
    virtual std::string RetentionGiftParameter() const = 0;
    virtual bool AnimalBounceEnabled() const = 0;
    virtual std::int32_t TutorialVariant() const = 0;
    virtual std::int32_t ShowGiftUpgrade() const = 0;
    virtual bool EnhancedGiftUpgrade() const = 0;
    virtual std::string UpgradeStoreFilter() const = 0;
    virtual bool HoldAdsEnabled() const = 0;
    virtual std::int32_t HoldAdsGemReward() const = 0;
    virtual std::int32_t HoldAdsDailyLimit() const = 0;
    virtual std::int32_t HoldAdsPromptIntervalInMinutes() const = 0;
    virtual std::string RewardedButtonLayouts() const = 0;
    virtual std::string AnimalEarnRateModifiers() const = 0;
    virtual float AnimalStoreCostExponent() const = 0;
    virtual bool TopBarDoublerButtonActive() const = 0;
    virtual std::int32_t GiftUnlockLevel() const = 0;
    virtual std::string GiftStrategy() const = 0;
    virtual bool SelectWorldOnStartup() const = 0;
    virtual std::string WorldMergePointsRequired() const = 0;
    virtual std::string WorldExperienceLevelRequired() const = 0;
    virtual std::string WorldGemCosts() const = 0;
    virtual std::int32_t CloudSaveIntervalSecs() const = 0;
    virtual bool CloudSaveEnabled() const = 0;
    virtual std::string OfferConfigUrl() const = 0;
    virtual std::string GoogleAdmobIDOverrides() const = 0;
    virtual std::string AppleAdmobIDOverrides() const = 0;
    virtual std::int32_t BannerHeight() const = 0;
    virtual bool FacebookEnabled() const = 0;
    virtual bool BoostTutorialEnabled() const = 0;
    virtual std::string DailyRewardStrategy() const = 0;
    virtual bool PNPromptOnStartup() const = 0;
    virtual std::string WorldUnlockStrategyType() const = 0;
    virtual std::string AdvancePurchasableWorlds() const = 0;
    virtual std::string ExclusivelyPurchasableWorlds() const = 0;
    virtual std::int32_t MaxCalendarDays() const = 0;
    virtual std::int32_t OfferCooldownHours() const = 0;
    virtual std::string AvailableWorlds() const = 0;
    virtual std::string FeedUrl() const = 0;
    virtual std::string EventEndDate() const = 0;
    virtual std::string EventPassGemPrice() const = 0;
    virtual std::string ActiveEventWorld() const = 0;
    virtual std::string SurveyConfigUrl() const = 0;
    virtual std::int32_t SurveyCooldownHours() const = 0;
    virtual std::int32_t AdMeiationLoadInterval() const = 0;
    virtual std::int32_t MegaBundleDropLevel() const = 0;
    virtual bool MegaBundleDropEnabled() const = 0;
    virtual std::int32_t MegaBundleDropRewardThreshold() const = 0;
    virtual std::int32_t MegaBundleDropGemReward() const = 0;
    virtual std::vector<std::int32_t> ReferralRewardThresholds() const = 0;
    virtual std::vector<std::int32_t> ReferralRewardAmounts() const = 0;
    virtual std::int32_t ReferralTabLevel() const = 0;
    virtual std::int32_t ReferralTabForceShowHours() const = 0;
    virtual bool ReferralViewForceShow() const = 0;
    virtual std::int32_t ReferralViewForceCooldownHours() const = 0;
    virtual std::int32_t ReferralViewForceExpiryHours() const = 0;
    virtual std::int32_t ReferralClaimReward() const = 0;
    virtual std::string DynamicLinkConfigUrl() const = 0;
    virtual std::int32_t MaxAdWatchInterval() const = 0;
    virtual std::int32_t MaxAdWatchForPlatform() const = 0;
    virtual bool AdWatchForPlatform() const = 0;
    virtual bool AdWatchForStoreUnlocks() const = 0;
    virtual bool BusyBeeBundles() const = 0;
    virtual std::int32_t FreeGemBalanceCeiling() const = 0;
    virtual bool pAdReward_Bottom() const = 0;
    virtual bool pAdReward_Top() const = 0;
    virtual bool pMTX_Top() const = 0;
    virtual std::string WorldSelectorOfferDetails() const = 0;
    virtual std::string AdPassBannerOfferDetails() const = 0;
    virtual bool ProductTrialsEnabled() const = 0;
    virtual std::int32_t ProductTrialDurationInMinutes() const = 0;
    virtual std::int32_t ProductTrialCooldownInMinutes() const = 0;
    virtual std::string TwelveTraitsSurveyId() const = 0;
    virtual std::int32_t TwelveTraitsReward() const = 0;
    // No built-in default: empty text unless the remote configuration sets it.
    virtual std::string DisableIapItems() const = 0;

protected:
    virtual const Zoravel::Data::RemoteConfigKVPStringData* FindKVPData(const std::type_info& type) const = 0;
};

} // namespace Kestrix::Util
