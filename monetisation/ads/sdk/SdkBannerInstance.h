#pragma once

#include "monetisation/ads/sdk/SdkBaseInstance.h"
#include "platform/timer/Timer.h"

namespace Timers
{
class TimerManager;
}

namespace Kestrix::Util::Ads::Mediation::Sdk
{

// The top banner unit of the SDK. It counts as loaded a tenth of a second after its load is asked,
// without asking the network; every fill the SDK reports (the first and each refresh) is an
// impression, with the banner's height. It may not show adverts once anything was bought.
class SdkBannerInstance final : public SdkBaseInstance
{
public:
    static constexpr float LoadDelaySeconds = 0.1f;
    // The banner's height in density-independent pixels.
    static constexpr float PhoneHeight = 50.0f;
    static constexpr float TabletHeight = 90.0f;

    SdkBannerInstance(AdType adType, AdValueTier adValue, std::string placementId, const Dependencies& dependencies,
                      ::Services::IAdMediationSdk& sdk, Timers::TimerManager& timers)
        : SdkBaseInstance(adType, adValue, std::move(placementId), false, dependencies, sdk), timers_(timers)
    {
    }

    bool IsLoaded() override { return true; }

protected:
    ::Services::AdFormat Format() const override { return ::Services::AdFormat::Banner; }
    ::Services::AdCallbacks Callbacks() override;
    float GetHeight() override;
    void LoadAdInner() override;
    void DestructorInner() override;
    void ShowAdInner() override;
    void HideAdInner() override { sdk_.HideBanner(Placement()); }

private:
    Timers::TimerManager& timers_;
    Timers::Timer loadTimer_;
};

} // namespace Kestrix::Util::Ads::Mediation::Sdk
