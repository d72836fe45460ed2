/*
 * Maps the ad unit's steps onto the SDK's rewarded calls. Unlike the interstitial it keeps the
 * base ResetInner, so a reset clears the advert's information.
 */
#pragma once

#include "monetisation/ads/sdk/SdkBaseInstance.h"

namespace Kestrix::Util::Ads::Mediation::Sdk
{

// A rewarded unit of the SDK; it goes on showing adverts after a purchase.
class SdkRewardedInstance final : public SdkBaseInstance
{
public:
    // The true is validWithMTX, which keeps the unit usable after a purchase.
    SdkRewardedInstance(AdType adType, AdValueTier adValue, std::string placementId,
                        const Dependencies& dependencies, ::Services::IAdMediationSdk& sdk)
        : SdkBaseInstance(adType, adValue, std::move(placementId), true, dependencies, sdk)
    {
    }

    bool IsLoaded() override { return sdk_.IsRewardedAdReady(Placement()); }

protected:
    ::Services::AdFormat Format() const override { return ::Services::AdFormat::Rewarded; }
    ::Services::AdCallbacks Callbacks() override;
    float GetHeight() override { return 0.0f; }
    // Returns no result; success or failure arrives later through OnLoaded or OnLoadFailed.
    void LoadAdInner() override { sdk_.LoadRewardedAd(Placement()); }
    void DestructorInner() override { RemoveCallbacks(); }
    void ShowAdInner() override { sdk_.ShowRewardedAd(Placement()); }
    void HideAdInner() override {}
};

} // namespace Kestrix::Util::Ads::Mediation::Sdk
