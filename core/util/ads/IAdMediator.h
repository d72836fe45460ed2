#pragma once

#include "core/util/ads/AdType.h"

namespace Kestrix::Util::Ads::Mediation
{

// The one service through which the game shows adverts, as other services ask it.
class IAdMediator
{
public:
    virtual ~IAdMediator() = default;

    // Whether a unit of the type was loaded at the mediator's last tick; false before the SDK
    // started.
    virtual bool AdAvailable(AdType type) const = 0;
    // True when a full-screen advert ended less than 5 seconds ago, or started less than 45
    // seconds ago and has not ended: a pause or focus change then most likely came from it.
    virtual bool AppLifecycleEventLikelyFromAd() const = 0;
    // True from consent on until an interstitial unit is first seen loaded.
    virtual bool IsPredictedSpender() const = 0;
    // Closes the running full-screen advert as if the player had closed it.
    virtual void AbortVideo() = 0;
};

} // namespace Kestrix::Util::Ads::Mediation
