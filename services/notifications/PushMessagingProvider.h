#pragma once

#include "core/system/IUserConsentService.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "services/notifications/IRemoteNotifiactionManager.h"

#include <string>

namespace Services
{
class IPushMessaging;
struct PushMessage;
} // namespace Services

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Kestrix::Notifications
{

class INotificationManager;

// Push messaging, a consent service: after the agreement it asks for the notification permission
// when the remote switch says so or when it is already granted, switches on the push service's
// registration and forwards every message to the notification manager. The push handlers are
// subscribed once, whichever of the permission's completion and the start comes first.
class PushMessagingProvider final : public System::IUserConsentService, public IRemoteNotifiactionManager
{
public:
    static constexpr int PRIORITY = 1;

    using Interfaces = Di::Implements<System::IUserConsentService, IRemoteNotifiactionManager>;
    using Inject = Di::Deps<Util::IServerSettings&, INotificationManager&, Analytics::IAnalyticsProvider&,
                            ::Services::IPushMessaging&>;

    PushMessagingProvider(Util::IServerSettings& settings, INotificationManager& notifications,
                          Analytics::IAnalyticsProvider& analytics, ::Services::IPushMessaging& push);

    void ConsentGranted() override;
    int Priority() const override { return PRIORITY; }

private:
    void InitCallbacks();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const ::Services::PushMessage& message);

    Util::IServerSettings& settings_;
    INotificationManager& notifications_;
    Analytics::IAnalyticsProvider& analytics_;
    ::Services::IPushMessaging& push_;
    bool callbacksSubscribed_ = false;
    Engine::ScopedConnection permissionComplete_;
    Engine::ScopedConnection tokenReceived_;
    Engine::ScopedConnection messageReceived_;
};

} // namespace Kestrix::Notifications
