#pragma once

#include "core/system/IUserConsentService.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/services/social/ISocialSdk.h"

#include <deque>
#include <optional>
#include <string>

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::DynamicLinks
{
class IDynamicLinkProvider;
}

namespace Kestrix::Analytics
{

class IAnalyticsProvider;

// The social-network SDK adapter, a consent service. The SDK starts once consent is granted
// and the remote switch FacebookEnabled is on (checked again on every settings update). Until it
// has started, app events and purchases wait in two queues, sent in order once it has (app
// events first). The deferred app link goes to the deep-link service and to analytics.
class FacebookWrapper final : public System::IUserConsentService, public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<System::IUserConsentService, Di::IInitializable>;
    using Inject = Di::Deps<Util::IServerSettings&, IAnalyticsProvider&, DynamicLinks::IDynamicLinkProvider&,
                            Services::ISocialSdk&>;

    struct FacebookEvent
    {
        std::string str; // an app event's name, or a purchase's currency
        std::optional<float> f;
        Services::SocialParameters parameters;
    };

    FacebookWrapper(Util::IServerSettings& settings, IAnalyticsProvider& analytics,
                    DynamicLinks::IDynamicLinkProvider& dynamicLinks, Services::ISocialSdk& sdk);

    void Initialize() override;
    void ConsentGranted() override;
    int Priority() const override { return 2; }

    void LogAppEvent(const std::string& eventToLog, std::optional<float> valueToSum = std::nullopt,
                     const Services::SocialParameters& parameters = {});
    void LogPurchase(float value, const std::string& currency,
                     const Services::SocialParameters& parameters = {});

    bool IsInited() const { return inited_; }

private:
    void SetupCheck();
    void OnInitComplete();
    void OnDeferredAppLink(const Services::AppLinkResult& result);

    Util::IServerSettings& settings_;
    IAnalyticsProvider& analytics_;
    DynamicLinks::IDynamicLinkProvider& dynamicLinks_;
    Services::ISocialSdk& sdk_;
    bool inited_ = false;
    bool consentGranted_ = false;
    std::deque<FacebookEvent> queuedAppEvents_;
    std::deque<FacebookEvent> queuedPurchaseEvents_;
    Engine::ScopedConnection settingsConnection_;
};

} // namespace Kestrix::Analytics
