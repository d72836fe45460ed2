#pragma once

#include "core/util/ads/AdErrorState.h"
#include "core/util/ads/AdPlacementType.h"
#include "core/util/ads/AdType.h"

#include <functional>

namespace Kestrix::Util::Ads::Mediation
{

// The eleven advert signals through which features ask for adverts and hear the answers; the
// ads installer declares them for the whole run.
struct AdSignals
{
    struct ShowInterstitialVideo
    {
        AdPlacementType type = AdPlacementType::None;
    };
    struct ShowRewardedVideo
    {
        AdPlacementType type = AdPlacementType::None;
    };
    struct TryShowRewardedVideo
    {
        AdPlacementType type = AdPlacementType::None;
    };
    struct ShowBanner
    {
        AdPlacementType type = AdPlacementType::None;
    };
    struct HideBanner
    {
    };
    // One answer for one placement; a watched rewarded advert answers twice, first granting.
    struct VideoCompleted
    {
        AdPlacementType type = AdPlacementType::None;
        AdErrorState error = AdErrorState::None;
        bool grantReward = false;
    };
    struct AdFailedToShow
    {
        AdType type = AdType::Banner;
        AdPlacementType placement = AdPlacementType::None;
    };
    struct AdSDKInited
    {
    };
    struct PurchaseComplete
    {
    };
    struct RequestLoadAd
    {
        std::function<void()> loadAction;
    };
    struct BannerHeightChanged
    {
        float height = 0.0f;
    };
};

} // namespace Kestrix::Util::Ads::Mediation
