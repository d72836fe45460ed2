/*
 * An interface with one creation method for each kind of advert unit. Each takes the advert type,
 * its value tier and a placement id, and passes the new unit to the caller in a unique_ptr.
 */
#pragma once

#include "core/util/ads/AdType.h"
#include "core/util/ads/AdValueTier.h"

#include <memory>
#include <string>

namespace Kestrix::Util::Ads::Mediation
{

// Naming the type is enough for these declarations; code that destroys a returned pointer needs
// the full definition.
class IAdPlacementInstance;

// Makes the ad units of one advert network for the mediator, which owns them.
class IAdSdkPlacementFactory
{
public:
    virtual ~IAdSdkPlacementFactory() = default;

    virtual std::unique_ptr<IAdPlacementInstance> CreateBanner(AdType adType, AdValueTier value,
                                                               const std::string& placementId) = 0;
    virtual std::unique_ptr<IAdPlacementInstance> CreateInterstitial(AdType adType, AdValueTier value,
                                                                     const std::string& placementId) = 0;
    virtual std::unique_ptr<IAdPlacementInstance> CreateRewarded(AdType adType, AdValueTier value,
                                                                 const std::string& placementId) = 0;
};

} // namespace Kestrix::Util::Ads::Mediation
