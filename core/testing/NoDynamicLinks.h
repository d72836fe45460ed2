#pragma once

#include "core/dynamiclinks/IDynamicLinkProvider.h"
#include "platform/engine/Event.h"

#include <stdexcept>
#include <string>

namespace Kestrix::Testing
{

// Dynamic links for a test that needs the service but no link: nothing ever arrives, and asking
// for a referral link is a fault of the test.
class NoDynamicLinks final : public DynamicLinks::IDynamicLinkProvider
{
public:
    Engine::Sink<const Engine::Uri&> OnShortReferralLink() override { return never_; }
    Engine::Sink<const Engine::Uri&> OnDeepLink() override { return never_; }
    Async::Task<Engine::Uri> GenerateReferralLink(std::string) override
    {
        throw std::logic_error("no referral link was expected");
    }
    const DynamicLinks::DynamicLinkConfiguration* LinkConfigData() const override { return nullptr; }
    void ExternalLinkReceived(const Engine::Uri&) override {}

private:
    Engine::Event<const Engine::Uri&> never_;
};

} // namespace Kestrix::Testing
