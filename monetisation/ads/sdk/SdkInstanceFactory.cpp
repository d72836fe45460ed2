/*
 * Builds banner, interstitial and rewarded units and registers their SDK callbacks before handing
 * them out as interface pointers. The three methods differ only in the unit type and in the timers
 * a banner needs; Initialised does the shared second step.
 */
#include "monetisation/ads/sdk/SdkInstanceFactory.h"

#include "monetisation/ads/sdk/SdkBannerInstance.h"
#include "monetisation/ads/sdk/SdkInterstitialInstance.h"
#include "monetisation/ads/sdk/SdkRewardedInstance.h"

namespace Kestrix::Util::Ads::Mediation::Sdk
{

namespace
{
// Building and registering are separate steps because Init calls virtual methods of the concrete
// unit, which can't be reached while the base class is still being constructed.
template <class Unit>
std::unique_ptr<IAdPlacementInstance> Initialised(std::unique_ptr<Unit> unit)
{
    unit->Init();
    // Ownership passes to the caller as the pointer converts to the interface type.
    return unit;
}
} // namespace

// The braces fill Dependencies by position, so this order must follow its declaration.
SdkInstanceFactory::SdkInstanceFactory(Analytics::IAnalyticsProvider& analytics,
                                       Zoravel::Debugging::DebugSettings& debugSettings, Di::SignalBus& signals,
                                       AdEventNameOverride& eventNames, ::Services::IAdMediationSdk& sdk,
                                       Timers::TimerManager& timers, const Engine::Time& time)
    : dependencies_{analytics, debugSettings, signals, eventNames, time}, sdk_(sdk), timers_(timers)
{
}

std::unique_ptr<IAdPlacementInstance> SdkInstanceFactory::CreateBanner(AdType adType, AdValueTier value,
                                                                       const std::string& placementId)
{
    // Only the banner takes the timers, since its load is a short delay and not a network request.
    return Initialised(std::make_unique<SdkBannerInstance>(adType, value, placementId, dependencies_, sdk_, timers_));
}

std::unique_ptr<IAdPlacementInstance> SdkInstanceFactory::CreateInterstitial(AdType adType, AdValueTier value,
                                                                             const std::string& placementId)
{
    return Initialised(std::make_unique<SdkInterstitialInstance>(adType, value, placementId, dependencies_, sdk_));
}

std::unique_ptr<IAdPlacementInstance> SdkInstanceFactory::CreateRewarded(AdType adType, AdValueTier value,
                                                                         const std::string& placementId)
{
    return Initialised(std::make_unique<SdkRewardedInstance>(adType, value, placementId, dependencies_, sdk_));
}

} // namespace Kestrix::Util::Ads::Mediation::Sdk
