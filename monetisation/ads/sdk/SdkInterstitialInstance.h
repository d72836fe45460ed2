/*
 * Maps the ad unit's load, show and readiness steps onto the SDK's interstitial calls, with
 * results coming back through the registered callbacks.
 */
#pragma once

#include "monetisation/ads/sdk/SdkBaseInstance.h"

namespace Kestrix::Util::Ads::Mediation::Sdk
{

// An interstitial unit of the SDK; it may not show adverts once anything was bought.
class SdkInterstitialInstance final : public SdkBaseInstance
{
public:
    // The false is validWithMTX, which bars the unit after a purchase.
    SdkInterstitialInstance(AdType adType, AdValueTier adValue, std::string placementId,
                            const Dependencies& dependencies, ::Services::IAdMediationSdk& sdk)
        : SdkBaseInstance(adType, adValue, std::move(placementId), false, dependencies, sdk)
    {
    }

    // Readiness is asked of the SDK each time, not remembered here.
    bool IsLoaded() override { return sdk_.IsInterstitialReady(Placement()); }

protected:
    ::Services::AdFormat Format() const override { return ::Services::AdFormat::Interstitial; }
    ::Services::AdCallbacks Callbacks() override;
    float GetHeight() override { return 0.0f; }
    void LoadAdInner() override { sdk_.LoadInterstitial(Placement()); }
    // Keeps the advert's information.
    void ResetInner() override { Init(); }
    // Stops callbacks at destruction; the later call from the base destructor then does nothing.
    void DestructorInner() override { RemoveCallbacks(); }
    void ShowAdInner() override { sdk_.ShowInterstitial(Placement()); }
    // Nothing to do: the advert's closing is reported through OnHidden.
    void HideAdInner() override {}
};

} // namespace Kestrix::Util::Ads::Mediation::Sdk
