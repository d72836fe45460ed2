#pragma once

#include "core/notifications/Notification.h"
#include "platform/engine/Event.h"
#include "platform/runtime/TimeSpan.h"

#include <string>

namespace Kestrix::Notifications
{

// The system's local notifications, one implementation per platform.
class INotificationManager
{
public:
    virtual ~INotificationManager() = default;

    // The identifier under which the system scheduled it (empty where nothing is scheduled).
    virtual std::string ScheduleNotification(const Notification& notification, Engine::TimeSpan timeFromNow) = 0;
    virtual void CancelNotification(const std::string& identifier) = 0;
    virtual NotificationPermission PermissionState() = 0;
    // Asks the system; OnPermissionRequestComplete is raised when it has answered.
    virtual void PromptForPermission() = 0;
    // A received remote message, in its text form; raises OnMessageReceived.
    virtual void HandleMessage(const std::string& message) = 0;
    virtual Engine::Sink<> OnPermissionRequestComplete() = 0;
    virtual Engine::Sink<> OnMessageReceived() = 0;
};

} // namespace Kestrix::Notifications
