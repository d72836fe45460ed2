#pragma once

#include "core/util/ads/AdPlacementMap.h"

#include <string>

namespace Kestrix::Util::Ads::Mediation
{

// The ad-mediation SDK as the mediator starts it, with the ad units it runs.
class IAdSdkData
{
public:
    virtual ~IAdSdkData() = default;

    // Starts the SDK; AdSignals::AdSDKInited follows once it has started.
    virtual void Init() = 0;
    // Only keys of GetPlacementMap are asked for.
    virtual const std::string& GetPlacementID(AdType type, AdValueTier tier) const = 0;
    virtual const AdPlacementMap& GetPlacementMap() const = 0;
    // Opens the SDK's own debugger.
    virtual void ShowMediationDebug() = 0;
};

} // namespace Kestrix::Util::Ads::Mediation
