#pragma once

#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "platform/di/Deps.h"

namespace Kestrix::StandIns
{

// Stands in for the deep-link service until it lands: a link handed over by another SDK is
// logged and otherwise dropped.
class DynamicLinkProviderStandIn final : public DynamicLinks::IDynamicLinkProvider
{
public:
    using Interfaces = Di::Implements<DynamicLinks::IDynamicLinkProvider>;
    using Inject = Di::Deps<>;

    void ExternalLinkReceived(const Engine::Uri& uri) override;
};

} // namespace Kestrix::StandIns
