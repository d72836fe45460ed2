/*
 * Creates simulated adverts for use in the editor. The three public creators differ only in the
 * show time and in whether a reward is given; they pass both to Create, which fills the settings
 * and builds the same placement class for all of them. The caller owns the placement it receives.
 */
#include "monetisation/ads/editor/EditorAdPlacementInstanceFactory.h"

#include "monetisation/ads/editor/EditorGenericAdPlacement.h"

namespace Kestrix::Util::Ads::Mediation
{

namespace
{
// Seconds each kind of simulated advert stays on screen.
constexpr float BannerShowDuration = 15.0f;
constexpr float InterstitialShowDuration = 1.0f;
// Applies to rewarded adverts, the one kind created with HasReward set.
constexpr float RewardedShowDuration = 2.5f;
} // namespace

// The services a placement needs are bundled once here and handed to each one created; the timers
// and the random source are passed separately.
EditorAdPlacementInstanceFactory::EditorAdPlacementInstanceFactory(
    Analytics::IAnalyticsProvider& analytics, Zoravel::Debugging::DebugSettings& debugSettings,
    Di::SignalBus& signals, AdEventNameOverride& eventNames, Timers::TimerManager& timers,
    Engine::IRandomSource& random, const Engine::Time& time)
    : dependencies_{analytics, debugSettings, signals, eventNames, time}, timers_(timers), random_(random)
{
}

std::unique_ptr<IAdPlacementInstance> EditorAdPlacementInstanceFactory::CreateBanner(AdType adType,
                                                                                     AdValueTier value,
                                                                                     const std::string& placementId)
{
    return Create(adType, value, placementId, BannerShowDuration, false);
}

std::unique_ptr<IAdPlacementInstance>
EditorAdPlacementInstanceFactory::CreateInterstitial(AdType adType, AdValueTier value, const std::string& placementId)
{
    return Create(adType, value, placementId, InterstitialShowDuration, false);
}

std::unique_ptr<IAdPlacementInstance> EditorAdPlacementInstanceFactory::CreateRewarded(AdType adType,
                                                                                       AdValueTier value,
                                                                                       const std::string& placementId)
{
    return Create(adType, value, placementId, RewardedShowDuration, true);
}

std::unique_ptr<IAdPlacementInstance> EditorAdPlacementInstanceFactory::Create(AdType adType, AdValueTier value,
                                                                               const std::string& placementId,
                                                                               float showDuration, bool hasReward)
{
    EditorGenericAdPlacement::Settings settings;
    // Read at the moment of creation and equal for all three kinds. Changing failChance later
    // affects new placements only, as the settings hold a copied value.
    settings.LoadFailChance = failChance;
    settings.ShowDuration = showDuration;
    settings.HasReward = hasReward;
    return std::make_unique<EditorGenericAdPlacement>(adType, value, placementId, dependencies_, timers_, random_,
                                                      settings);
}

} // namespace Kestrix::Util::Ads::Mediation
