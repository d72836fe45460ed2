#pragma once

#include "core/system/IUserConsentService.h"
#include "core/util/ads/IAdMediator.h"
#include "platform/di/Deps.h"

namespace Kestrix::StandIns
{

// Stands in for the ad mediator until adverts exist: no advert ever causes a lifecycle event. It
// is the first consent service, and consent starts nothing.
class AdMediatorStandIn final : public Util::Ads::Mediation::IAdMediator, public System::IUserConsentService
{
public:
    using Interfaces = Di::Implements<Util::Ads::Mediation::IAdMediator, System::IUserConsentService>;
    using Inject = Di::Deps<>;

    bool AppLifecycleEventLikelyFromAd() const override { return false; }
    void ConsentGranted() override {}
    int Priority() const override { return 0; }
};

} // namespace Kestrix::StandIns
