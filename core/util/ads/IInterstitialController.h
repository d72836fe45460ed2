#pragma once

#include "core/util/ads/AdPlacementType.h"

#include <functional>

namespace Kestrix::Util::Ads
{

// At a break in play, gives an interstitial advert its chance. onComplete (which may be empty)
// runs after the advert ends, or at once when none is shown.
class IInterstitialController
{
public:
    virtual ~IInterstitialController() = default;
    virtual void InsertInterstitialIfNecessary(AdPlacementType placement, std::function<void()> onComplete) = 0;
};

} // namespace Kestrix::Util::Ads
