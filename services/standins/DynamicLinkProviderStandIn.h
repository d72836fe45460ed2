#pragma once

#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "core/system/IUserConsentService.h"
#include "platform/di/Deps.h"

namespace Kestrix::StandIns
{

// Stands in for the deep-link service until it lands: a link handed over by another SDK is
// logged and otherwise dropped. It takes its place among the consent services, and consent starts
// nothing.
class DynamicLinkProviderStandIn final : public DynamicLinks::IDynamicLinkProvider, public System::IUserConsentService
{
public:
    using Interfaces = Di::Implements<DynamicLinks::IDynamicLinkProvider, System::IUserConsentService>;
    using Inject = Di::Deps<>;

    void ExternalLinkReceived(const Engine::Uri& uri) override;
    void ConsentGranted() override {}
    int Priority() const override { return 2; }
};

} // namespace Kestrix::StandIns
