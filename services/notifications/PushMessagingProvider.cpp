/*
 * Connects the push service to the notification manager once consent is given. ConsentGranted
 * listens for a completed permission prompt, prompts if it may, and reports the resulting
 * permission to analytics. InitCallbacks enables registration and subscribes the token and message
 * handlers, and each message then goes on to the manager as text.
 */
#include "services/notifications/PushMessagingProvider.h"

#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/notifications/INotificationManager.h"
#include "core/settings/IServerSettings.h"
#include "platform/engine/Debug.h"
#include "platform/services/push/IPushMessaging.h"

namespace Kestrix::Notifications
{

PushMessagingProvider::PushMessagingProvider(Util::IServerSettings& settings, INotificationManager& notifications,
                                             Analytics::IAnalyticsProvider& analytics,
                                             ::Services::IPushMessaging& push)
    : settings_(settings), notifications_(notifications), analytics_(analytics), push_(push)
{
}

void PushMessagingProvider::ConsentGranted()
{
    // Subscribed before the prompt, because a manager may raise the completion inside
    // PromptForPermission.
    permissionComplete_ = notifications_.OnPermissionRequestComplete().Add([this] { InitCallbacks(); });
    if (settings_.PNPromptOnStartup() || notifications_.PermissionState() == NotificationPermission::Authorized)
    {
        notifications_.PromptForPermission();
        // Does not wait for the answer: if the prompt stays open, registration and handlers are
        // set up anyway.
        InitCallbacks();
    }
    // Read again after the prompt, which may have changed it; an undecided permission sends no
    // event.
    switch (notifications_.PermissionState())
    {
    case NotificationPermission::Authorized:
        analytics_.SendDesignEvent(Analytics::DesignEvent::NotificationsEnabled);
        break;
    case NotificationPermission::Denied:
        analytics_.SendDesignEvent(Analytics::DesignEvent::NotificationsDisabled);
        break;
    case NotificationPermission::NotRequested:
        break;
    }
}

void PushMessagingProvider::InitCallbacks()
{
    // Reached from the completion and from the direct call, so the flag keeps a second pass from
    // repeating the setup.
    if (callbacksSubscribed_)
        return;
    callbacksSubscribed_ = true;
    push_.SetTokenRegistrationOnInitEnabled(true);
    tokenReceived_ = push_.TokenReceived().Add([this](const std::string& token) { OnTokenReceived(token); });
    messageReceived_ =
        push_.MessageReceived().Add([this](const ::Services::PushMessage& message) { OnMessageReceived(message); });
}

void PushMessagingProvider::OnTokenReceived(const std::string&)
{
    // The token addresses this device: it stays out of the log.
    Engine::Debug::Log("Received Registration Token");
}

void PushMessagingProvider::OnMessageReceived(const ::Services::PushMessage& message)
{
    // The sender and the id only: the data may carry the player's own.
    Engine::Debug::Log("Received a new message " + message.messageId + " from: " + message.from);
    notifications_.HandleMessage(message.ToString());
}

} // namespace Kestrix::Notifications
