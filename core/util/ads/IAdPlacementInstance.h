#pragma once

#include "core/util/ads/AdErrorState.h"
#include "core/util/ads/AdPlacementState.h"
#include "core/util/ads/AdPlacementStats.h"
#include "core/util/ads/AdPlacementType.h"
#include "core/util/ads/AdType.h"
#include "core/util/ads/AdValueTier.h"

#include <string>

namespace Kestrix::Util::Ads::Mediation
{

// One ad unit as the mediator drives it: ticked once a frame, asked to show, reset, destroyed.
class IAdPlacementInstance
{
public:
    virtual ~IAdPlacementInstance() = default;

    virtual AdType Type() const = 0;
    virtual AdValueTier Value() const = 0;
    // Whether the unit may still show adverts after a real-money purchase.
    virtual bool ValidWithMTX() const = 0;
    virtual AdPlacementStats& Stats() = 0;
    // The name of the network that filled the last advert; empty when unknown.
    virtual const std::string& GetMediationClass() = 0;
    virtual int GetRetryTicksLeft() const = 0;
    // The placement of the current or last show.
    virtual AdPlacementType GamePlacementType() const = 0;
    virtual AdErrorState ErrorState() const = 0;
    virtual Mediation::AdPlacementState AdPlacementState() const = 0;
    // The network says an advert is ready.
    virtual bool IsLoaded() = 0;
    virtual bool ImpressionsValidIfHasMTX(bool hasMTX) const = 0;
    virtual void ShowAd(AdPlacementType placement) = 0;
    virtual void HideAd() = 0;
    virtual void Reset() = 0;
    virtual void DestroyInstance() = 0;
    virtual void Tick() = 0;
    virtual void UserClosed() = 0;
    // "AdInstance-{type}_{placement}_{tier}:{state}".
    virtual std::string ToString() const = 0;
};

} // namespace Kestrix::Util::Ads::Mediation
