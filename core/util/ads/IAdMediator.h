#pragma once

namespace Kestrix::Util::Ads::Mediation
{

// The ad mediator, as far as the core framework asks it.
class IAdMediator
{
public:
    virtual ~IAdMediator() = default;

    // True when a full-screen advert ended less than 5 seconds ago, or started less than 45
    // seconds ago and has not ended: a pause or focus change then most likely came from it.
    virtual bool AppLifecycleEventLikelyFromAd() const = 0;
};

} // namespace Kestrix::Util::Ads::Mediation
