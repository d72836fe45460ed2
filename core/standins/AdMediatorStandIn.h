#pragma once

#include "core/util/ads/IAdMediator.h"
#include "platform/di/Deps.h"

namespace Kestrix::StandIns
{

// Stands in for the ad mediator until adverts exist: no advert ever causes a lifecycle event.
class AdMediatorStandIn final : public Util::Ads::Mediation::IAdMediator
{
public:
    using Interfaces = Di::Implements<Util::Ads::Mediation::IAdMediator>;
    using Inject = Di::Deps<>;

    bool AppLifecycleEventLikelyFromAd() const override { return false; }
};

} // namespace Kestrix::StandIns
