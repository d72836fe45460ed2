#pragma once

#include "core/settings/DefaultSettings.h"
#include "core/settings/IServerSettings.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <variant>

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Services
{
class IRemoteConfig;
}

namespace Kestrix::Util
{

class IApplicationLifecycle;

// The remote settings, on an engine object of their own for the whole run. The built-in
// defaults go to the remote-configuration service as soon as it is built; once analytics is
// ready (and again on every resume) fresh values are fetched, and the frame after a fetch ends, whatever its
// outcome, activates them, empties the per-key cache, merges the key-value records, marks the
// settings ready and raises OnSettingsUpdated. An activation still outstanding is asked for
// again every frame; each one that completes runs the whole sequence. Reads are cached per key
// until the next activation.
class FirebaseServerSettings final : public Engine::Behaviour, public IServerSettings
{
public:
    using Interfaces = Di::Implements<IServerSettings>;
    using InjectConstruct = Di::Deps<Analytics::IAnalyticsProvider&, IApplicationLifecycle&,
                                     Services::IRemoteConfig&, Di::Optional<ServerSettingsDeployment&>>;

    FirebaseServerSettings();
    ~FirebaseServerSettings() override;

    // deployment may be null: the built-in deployment values.
    void Construct(Analytics::IAnalyticsProvider& analytics, IApplicationLifecycle& lifecycle,
                   Services::IRemoteConfig& remoteConfig, ServerSettingsDeployment* deployment);

    const DefaultSettingsList& DefaultSettings() const { return defaults_; }

    const std::vector<std::string>& Keys() const override { return keys_; }
    std::string GetValueOrDefault(std::string_view key) const override;
    bool IsReady() const override { return isFetched_; }
    Engine::Sink<IServerSettings&> OnSettingsUpdated() override { return onSettingsUpdated_; }

    std::vector<Zoravel::Game::WorldId> GetAvailableWorlds() const override;
    std::vector<Zoravel::Game::WorldId> GetAdvancePurchasableWorlds() const override;
    std::vector<Zoravel::Game::WorldId> GetExclusivelyPurchasableWorlds() const override;
    MinMax<Engine::TimeSpan> GetButterflyWaveIntervalForIndex(int index) const override;

// Each property reads the key of its own name.
#define KX_REMOTE_KEY(Type, Key)                                                                             \
    Type Key() const override                                                                                \
    {                                                                                                        \
        return Read<Type>(#Key);                                                                             \
    }
#define KX_REMOTE_OWN_KEY(Type, Key)                                                                         \
    Type Key() const                                                                                         \
    {                                                                                                        \
        return Read<Type>(#Key);                                                                             \
    }
#define KX_REMOTE_LIST(Key)                                                                                  \
    std::vector<std::int32_t> Key() const override                                                           \
    {                                                                                                        \
        return ReadIntegerList(#Key);                                                                        \
    }

    KX_REMOTE_KEY(bool, ShowBannerAds)
    KX_REMOTE_KEY(std::int32_t, GiftBasketCap)
    KX_REMOTE_KEY(std::int32_t, GiftBasketRange)
    KX_REMOTE_KEY(float, GiftWeightExponent)
    KX_REMOTE_KEY(float, GiftUnlockChance)
    KX_REMOTE_KEY(std::int32_t, SpecialDeliveryCap)
    KX_REMOTE_KEY(std::int32_t, SpecialDeliveryRange)
    KX_REMOTE_KEY(std::int32_t, FreeItemStartingOffset)
    KX_REMOTE_KEY(std::int32_t, FreeItemsPerLevel)
    KX_REMOTE_KEY(std::int32_t, FreeItemsAvailableAtLevel)
    KX_REMOTE_KEY(std::int32_t, GemsItemStartingOffset)
    KX_REMOTE_KEY(std::int32_t, GemPurchasableAnimalCount)
    KX_REMOTE_KEY(std::int32_t, GemPurchaseableAtAnimal)
    KX_REMOTE_KEY(std::int32_t, StoreUnlockSkipLevel)
    KX_REMOTE_KEY(bool, LessXPGrantingForStoreGift)
    KX_REMOTE_KEY(float, ShowBundleTapHandThreshold)
    KX_REMOTE_KEY(bool, NewBiomeEnabled)
    KX_REMOTE_KEY(bool, SwitchBiomeInterstitialEnabled)
    KX_REMOTE_KEY(bool, ClosePurchaseViewInterstitialEnabled)
    KX_REMOTE_KEY(bool, CloseStoreViewInterstitialEnabled)
    KX_REMOTE_KEY(bool, AnimalUnlockInterstitialEnabled)
    KX_REMOTE_KEY(bool, LevelUpInterstitialEnabled)
    KX_REMOTE_KEY(bool, CloseJournalViewInterstitialEnabled)
    KX_REMOTE_KEY(bool, CloseBoostViewInterstitialEnabled)
    KX_REMOTE_KEY(std::int32_t, LastInterstitialThresholdInMinutes)
    KX_REMOTE_KEY(std::int32_t, RewardedAdInterstitialThresholdInMinutes)
    KX_REMOTE_KEY(std::int32_t, BiomeSwitchCountThreshold)
    KX_REMOTE_KEY(std::int32_t, StoreViewOpenCountThreshold)
    KX_REMOTE_KEY(std::int32_t, InterstitialExperienceLevelUnlock)
    KX_REMOTE_KEY(bool, ChooseStartingWorld)
    KX_REMOTE_KEY(std::string, PromotionConfigUrl)
    KX_REMOTE_KEY(std::int32_t, PromotionRefreshInterval)
    KX_REMOTE_KEY(bool, PromotionEnabled)
    KX_REMOTE_KEY(std::string, NetworkStatusUrl)
    KX_REMOTE_KEY(std::int32_t, NetworkStatusInterval)
    KX_REMOTE_KEY(std::string, TestGroup)
    KX_REMOTE_KEY(bool, ButterflyBonusEnabled)
    KX_REMOTE_KEY(bool, FreeCurrencyBonusEnabled)
    KX_REMOTE_OWN_KEY(std::string, ButterflyWaveIntervalMinSeconds)
    KX_REMOTE_OWN_KEY(std::string, ButterflyWaveIntervalMaxSeconds)
    KX_REMOTE_KEY(float, ButterflyBonusTickMultiplier)
    KX_REMOTE_KEY(float, ButterflyBonusBundleMultiplier)
    KX_REMOTE_KEY(float, FreeCurrencyBonusChance)
    KX_REMOTE_KEY(std::string, FreeCurrencyBonusConfig)
    KX_REMOTE_KEY(bool, SaleEnabled)
    KX_REMOTE_KEY(float, BonusGiftIntervalHours)
    KX_REMOTE_KEY(std::int32_t, GemCostWelcomeBack)
    KX_REMOTE_KEY(std::int32_t, GemCostAnotherDailyGift)
    KX_REMOTE_KEY(std::int32_t, GemCostHeartDoubler)
    KX_REMOTE_KEY(std::int32_t, GemCostGiftUpgrade)
    KX_REMOTE_KEY(std::int32_t, GemCostDoubleButterflyBonus)
    KX_REMOTE_KEY(bool, EnableDoubleButterflyBonus)
    KX_REMOTE_KEY(std::int32_t, LevelUpGemInterval)
    KX_REMOTE_KEY(std::int32_t, LevelUpGemRewardAmount)
    KX_REMOTE_KEY(std::int32_t, StoreGemCostBasePrice)
    KX_REMOTE_KEY(bool, AchievementsEnabled)
    KX_REMOTE_KEY(std::int32_t, AchievementsUnlockLevel)
    KX_REMOTE_KEY(std::int32_t, MaxLevelGemAward)
    KX_REMOTE_KEY(std::int32_t, MaxLevelHeartAwardSeconds)
    KX_REMOTE_KEY(bool, EnableFirebaseScreenNameEvents)
    KX_REMOTE_KEY(std::string, AnimalGemPrices)
    KX_REMOTE_KEY(std::string, ForcedVersion)
    KX_REMOTE_KEY(std::string, PromptVersion)
    KX_REMOTE_KEY(bool, ShinyRewardedButtons)
    KX_REMOTE_KEY(bool, RetentionGiftAvailable)
    KX_REMOTE_KEY(std::string, RetentionGiftType)
    KX_REMOTE_KEY(std::string, RetentionGiftParameter)
    KX_REMOTE_KEY(bool, AnimalBounceEnabled)
    KX_REMOTE_KEY(std::int32_t, TutorialVariant)
    KX_REMOTE_KEY(std::int32_t, ShowGiftUpgrade)
    KX_REMOTE_KEY(bool, EnhancedGiftUpgrade)
    KX_REMOTE_KEY(std::string, UpgradeStoreFilter)
    KX_REMOTE_KEY(bool, HoldAdsEnabled)
    KX_REMOTE_KEY(std::int32_t, HoldAdsGemReward)
    KX_REMOTE_KEY(std::int32_t, HoldAdsDailyLimit)
    KX_REMOTE_KEY(std::int32_t, HoldAdsPromptIntervalInMinutes)
    KX_REMOTE_KEY(std::string, RewardedButtonLayouts)
    KX_REMOTE_KEY(std::string, AnimalEarnRateModifiers)
    KX_REMOTE_KEY(float, AnimalStoreCostExponent)
    KX_REMOTE_KEY(bool, TopBarDoublerButtonActive)
    KX_REMOTE_KEY(std::int32_t, GiftUnlockLevel)
    KX_REMOTE_KEY(std::string, GiftStrategy)
    KX_REMOTE_KEY(bool, SelectWorldOnStartup)
    KX_REMOTE_KEY(std::string, WorldMergePointsRequired)
    KX_REMOTE_KEY(std::string, WorldExperienceLevelRequired)
    KX_REMOTE_KEY(std::string, WorldGemCosts)
    KX_REMOTE_KEY(std::int32_t, CloudSaveIntervalSecs)
    KX_REMOTE_KEY(bool, CloudSaveEnabled)
    KX_REMOTE_KEY(std::string, OfferConfigUrl)
    KX_REMOTE_KEY(std::string, GoogleAdmobIDOverrides)
    KX_REMOTE_KEY(std::string, AppleAdmobIDOverrides)
    KX_REMOTE_KEY(std::int32_t, BannerHeight)
    KX_REMOTE_KEY(bool, FacebookEnabled)
    KX_REMOTE_KEY(bool, BoostTutorialEnabled)
    KX_REMOTE_KEY(std::string, DailyRewardStrategy)
    KX_REMOTE_KEY(bool, PNPromptOnStartup)
    KX_REMOTE_KEY(std::string, WorldUnlockStrategyType)
    KX_REMOTE_KEY(std::string, AdvancePurchasableWorlds)
    KX_REMOTE_KEY(std::string, ExclusivelyPurchasableWorlds)
    KX_REMOTE_KEY(std::int32_t, MaxCalendarDays)
    KX_REMOTE_KEY(std::int32_t, OfferCooldownHours)
    KX_REMOTE_KEY(std::string, AvailableWorlds)
    KX_REMOTE_KEY(std::string, FeedUrl)
    KX_REMOTE_KEY(std::string, EventEndDate)
    KX_REMOTE_KEY(std::string, EventPassGemPrice)
    KX_REMOTE_KEY(std::string, ActiveEventWorld)
    KX_REMOTE_KEY(std::string, SurveyConfigUrl)
    KX_REMOTE_KEY(std::int32_t, SurveyCooldownHours)
    KX_REMOTE_KEY(std::int32_t, AdMeiationLoadInterval)
    KX_REMOTE_KEY(std::int32_t, MegaBundleDropLevel)
    KX_REMOTE_KEY(bool, MegaBundleDropEnabled)
    KX_REMOTE_KEY(std::int32_t, MegaBundleDropRewardThreshold)
    KX_REMOTE_KEY(std::int32_t, MegaBundleDropGemReward)
    KX_REMOTE_LIST(ReferralRewardThresholds)
    KX_REMOTE_LIST(ReferralRewardAmounts)
    KX_REMOTE_KEY(std::int32_t, ReferralTabLevel)
    KX_REMOTE_KEY(std::int32_t, ReferralTabForceShowHours)
    KX_REMOTE_KEY(bool, ReferralViewForceShow)
    KX_REMOTE_KEY(std::int32_t, ReferralViewForceCooldownHours)
    KX_REMOTE_KEY(std::int32_t, ReferralViewForceExpiryHours)
    KX_REMOTE_KEY(std::int32_t, ReferralClaimReward)
    KX_REMOTE_KEY(std::string, DynamicLinkConfigUrl)
    KX_REMOTE_KEY(std::int32_t, MaxAdWatchInterval)
    KX_REMOTE_KEY(std::int32_t, MaxAdWatchForPlatform)
    KX_REMOTE_KEY(bool, AdWatchForPlatform)
    KX_REMOTE_KEY(bool, AdWatchForStoreUnlocks)
    KX_REMOTE_KEY(bool, BusyBeeBundles)
    KX_REMOTE_KEY(std::int32_t, FreeGemBalanceCeiling)
    KX_REMOTE_KEY(bool, pAdReward_Bottom)
    KX_REMOTE_KEY(bool, pAdReward_Top)
    KX_REMOTE_KEY(bool, pMTX_Top)
    KX_REMOTE_KEY(std::string, WorldSelectorOfferDetails)
    KX_REMOTE_KEY(std::string, AdPassBannerOfferDetails)
    KX_REMOTE_KEY(bool, ProductTrialsEnabled)
    KX_REMOTE_KEY(std::int32_t, ProductTrialDurationInMinutes)
    KX_REMOTE_KEY(std::int32_t, ProductTrialCooldownInMinutes)
    KX_REMOTE_KEY(std::string, TwelveTraitsSurveyId)
    KX_REMOTE_KEY(std::int32_t, TwelveTraitsReward)
    KX_REMOTE_KEY(std::string, DisableIapItems)

#undef KX_REMOTE_KEY
#undef KX_REMOTE_OWN_KEY
#undef KX_REMOTE_LIST

protected:
    void Start() override;
    void Update() override;
    const Zoravel::Data::RemoteConfigKVPStringData* FindKVPData(const std::type_info& type) const override;

private:
    using CachedValue = std::variant<bool, std::int32_t, float, std::string>;

    // The typed read of a key: from the cache, else converted from the service's value and
    // cached. A conversion that fails throws and caches nothing.
    template <class T>
    T Read(std::string_view key) const;
    std::vector<std::int32_t> ReadIntegerList(std::string_view key) const;
    std::vector<Zoravel::Game::WorldId> ReadWorldList(std::string_view key) const;

    Async::Task<void> HandOverDefaultsAndFetch();
    Async::Task<void> FetchRemoteConfig();
    Async::Task<void> Activate();

    Analytics::IAnalyticsProvider* analytics_ = nullptr;
    IApplicationLifecycle* lifecycle_ = nullptr;
    Services::IRemoteConfig* remoteConfig_ = nullptr;
    DefaultSettingsList defaults_;
    std::vector<std::string> keys_;
    mutable std::map<std::string, CachedValue, std::less<>> configValueCache_;
    std::vector<std::unique_ptr<Zoravel::Data::RemoteConfigKVPStringData>> kvpStringData_;
    std::optional<Async::Task<void>> defaultsHandedOver_;
    bool pending_ = false;
    bool isFetched_ = false;
    Engine::Event<IServerSettings&> onSettingsUpdated_;
    Engine::ScopedConnection pauseConnection_;
    // Tasks still running when the object goes see it expire and stop.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace Kestrix::Util
