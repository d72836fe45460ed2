#pragma once

#include "core/util/ads/IInterstitialController.h"

namespace Kestrix::Util::Ads
{

// The world chooser's interstitials: none is ever shown.
class NoOpInterstitialController final : public IInterstitialController
{
public:
    void InsertInterstitialIfNecessary(AdPlacementType, std::function<void()> onComplete) override
    {
        if (onComplete)
            onComplete();
    }
};

} // namespace Kestrix::Util::Ads
