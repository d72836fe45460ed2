/*
 * Declares the factory that keeps the services shared by the SDK's ad units and passes them to
 * each unit it makes. Callers supply the type, tier and identifier, and own the unit they get
 * back.
 */
#pragma once

#include "core/util/ads/IAdSdkPlacementFactory.h"
#include "monetisation/ads/AdPlacementInstance.h"
#include "platform/di/Deps.h"

namespace Services
{
class IAdMediationSdk;
}

namespace Timers
{
class TimerManager;
}

namespace Kestrix::Util::Ads::Mediation::Sdk
{

// Makes the SDK-backed ad units for the mediator, their SDK callbacks registered.
class SdkInstanceFactory final : public IAdSdkPlacementFactory
{
public:
    using Interfaces = Di::Implements<IAdSdkPlacementFactory>;
    using Inject = Di::Deps<Analytics::IAnalyticsProvider&, Zoravel::Debugging::DebugSettings&, Di::SignalBus&,
                            AdEventNameOverride&, ::Services::IAdMediationSdk&, Timers::TimerManager&,
                            const Engine::Time&>;

    // The SDK and the timers are kept by reference, here and in the units, so both must outlive
    // the factory and its units: a unit still calls the SDK from its destructor to remove its
    // listener.
    SdkInstanceFactory(Analytics::IAnalyticsProvider& analytics, Zoravel::Debugging::DebugSettings& debugSettings,
                       Di::SignalBus& signals, AdEventNameOverride& eventNames, ::Services::IAdMediationSdk& sdk,
                       Timers::TimerManager& timers, const Engine::Time& time);

    // The identifier becomes the unit's Placement(), which callbacks must match exactly to be
    // heard.
    std::unique_ptr<IAdPlacementInstance> CreateBanner(AdType adType, AdValueTier value,
                                                       const std::string& placementId) override;
    std::unique_ptr<IAdPlacementInstance> CreateInterstitial(AdType adType, AdValueTier value,
                                                             const std::string& placementId) override;
    std::unique_ptr<IAdPlacementInstance> CreateRewarded(AdType adType, AdValueTier value,
                                                         const std::string& placementId) override;

private:
    // Bundled once, so that all three kinds of unit get the same set.
    AdPlacementInstance::Dependencies dependencies_;
    ::Services::IAdMediationSdk& sdk_;
    // Used for banners only.
    Timers::TimerManager& timers_;
};

} // namespace Kestrix::Util::Ads::Mediation::Sdk
