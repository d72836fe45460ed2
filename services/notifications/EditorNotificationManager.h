/*
 * A notification manager without a system behind it: scheduling and cancelling end in a log line,
 * and the permission counts as granted. Prompts and incoming messages go straight to the two
 * events, so subscribers run through the same path as with a real answer.
 */
#pragma once

#include "core/notifications/INotificationManager.h"
#include "platform/di/Deps.h"
#include "platform/engine/Debug.h"

namespace Kestrix::Notifications
{

// The desktop variant (not bound): it only logs what it would schedule or cancel.
class EditorNotificationManager final : public INotificationManager
{
public:
    using Interfaces = Di::Implements<INotificationManager>;
    using Inject = Di::Deps<>;

    // The delay is ignored and nothing is stored; the caller gets its own identifier back.
    std::string ScheduleNotification(const Notification& notification, Engine::TimeSpan) override
    {
        Engine::Debug::Log("Fake schedule notification with id " + notification.Identifier);
        return notification.Identifier;
    }
    void CancelNotification(const std::string& identifier) override
    {
        Engine::Debug::Log("Cancelled notification with id " + identifier);
    }
    NotificationPermission PermissionState() override { return NotificationPermission::Authorized; }
    // Subscribers must be added before this call, since the completion is raised inside it.
    void PromptForPermission() override { permissionRequestComplete_.Invoke(); }
    void HandleMessage(const std::string&) override { messageReceived_.Invoke(); }
    Engine::Sink<> OnPermissionRequestComplete() override { return permissionRequestComplete_; }
    Engine::Sink<> OnMessageReceived() override { return messageReceived_; }

private:
    Engine::Event<> permissionRequestComplete_;
    Engine::Event<> messageReceived_;
};

} // namespace Kestrix::Notifications
