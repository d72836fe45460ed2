#pragma once

#include "platform/async/Task.h"
#include "platform/engine/Event.h"
#include "platform/runtime/Uri.h"

#include <string>

namespace Kestrix::DynamicLinks
{

class DynamicLinkConfiguration;

// The deep links through which players open the game, and the player's own referral link. Every
// received link is stored in the device-level core settings (status New, written at once) before
// it is announced; its consumers set its status.
class IDynamicLinkProvider
{
public:
    virtual ~IDynamicLinkProvider() = default;

    // The short referral link, once the dynamic-link service has made one.
    virtual Engine::Sink<const Engine::Uri&> OnShortReferralLink() = 0;
    // Every received link, after it has been stored.
    virtual Engine::Sink<const Engine::Uri&> OnDeepLink() = 0;
    // The long referral link for the code, once a configuration is there (it waits until then);
    // the short link, or its failure, comes first. Faults when the configuration cannot build it.
    [[nodiscard]] virtual Async::Task<Engine::Uri> GenerateReferralLink(std::string referralCode) = 0;
    // The current configuration, or null before the first download.
    virtual const DynamicLinkConfiguration* LinkConfigData() const = 0;
    // Records and announces a link that reached the game through another SDK.
    virtual void ExternalLinkReceived(const Engine::Uri& uri) = 0;
};

} // namespace Kestrix::DynamicLinks
