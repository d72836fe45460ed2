/*
 * Builds banner, interstitial and rewarded ad units that run on timers and random draws, with no
 * SDK behind them. Callers see the units only as IAdPlacementInstance, so code written for the
 * SDK's units works with these unchanged. What sets the kinds apart, beyond their ad type, is how
 * long a show lasts and whether it ends in a reward, the two extra arguments of Create.
 */
#pragma once

#include "core/util/ads/IAdSdkPlacementFactory.h"
#include "monetisation/ads/AdPlacementInstance.h"
#include "platform/di/Deps.h"

namespace Engine
{
class IRandomSource;
}

namespace Timers
{
class TimerManager;
}

namespace Kestrix::Util::Ads::Mediation
{

// Makes simulated ad units (EditorGenericAdPlacement) in place of the SDK's, for runs where no
// ad-mediation SDK exists; the game's installers bind the SDK's factory instead.
class EditorAdPlacementInstanceFactory final : public IAdSdkPlacementFactory
{
public:
    // Compared with a load's second random draw: a draw below it loads and a draw at or above it
    // fails. A draw of 0.6499 loads and 0.65 fails, so about 35 loads in 100 fail.
    static constexpr float failChance = 0.65f;

    using Interfaces = Di::Implements<IAdSdkPlacementFactory>;
    using Inject = Di::Deps<Analytics::IAnalyticsProvider&, Zoravel::Debugging::DebugSettings&, Di::SignalBus&,
                            AdEventNameOverride&, Timers::TimerManager&, Engine::IRandomSource&, const Engine::Time&>;

    EditorAdPlacementInstanceFactory(Analytics::IAnalyticsProvider& analytics,
                                     Zoravel::Debugging::DebugSettings& debugSettings, Di::SignalBus& signals,
                                     AdEventNameOverride& eventNames, Timers::TimerManager& timers,
                                     Engine::IRandomSource& random, const Engine::Time& time);

    std::unique_ptr<IAdPlacementInstance> CreateBanner(AdType adType, AdValueTier value,
                                                       const std::string& placementId) override;
    std::unique_ptr<IAdPlacementInstance> CreateInterstitial(AdType adType, AdValueTier value,
                                                             const std::string& placementId) override;
    std::unique_ptr<IAdPlacementInstance> CreateRewarded(AdType adType, AdValueTier value,
                                                         const std::string& placementId) override;

private:
    std::unique_ptr<IAdPlacementInstance> Create(AdType adType, AdValueTier value, const std::string& placementId,
                                                 float showDuration, bool hasReward);

    AdPlacementInstance::Dependencies dependencies_;
    // Kept by reference here and in each unit, so both must outlive the factory and the units it
    // made.
    Timers::TimerManager& timers_;
    Engine::IRandomSource& random_;
};

} // namespace Kestrix::Util::Ads::Mediation
