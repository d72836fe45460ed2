/*
 * Carries out the core items whose press takes more than a one-line call: printing settings,
 * scheduling a notification, throwing from a timer and logging an app check.
 */
#include "devtools/debugging/items/CoreItems.h"

#include "core/notifications/Notification.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/TimeSpan.h"

#include <stdexcept>

namespace Kestrix::Debugging
{

void DebugServerSettings::Invoke()
{
    for (const std::string& key : settings_.Keys())
        console.Print(key + " = " + settings_.GetValueOrDefault(key));
}

void DebugNotification::Invoke()
{
    Notifications::Notification notification;
    notification.Identifier = "test";
    notification.Title = "Test Title";
    notification.Subtitle = "Test Subtitle";
    // Holds the time of the press, not of delivery, which is DelaySeconds later.
    notification.Body = "Scheduled at " + Engine::DateTime::Now().ToString();
    (void)notifications_.ScheduleNotification(notification, Engine::TimeSpan::FromSeconds(DelaySeconds));
}

void DebugFakeException::Invoke()
{
    // Thrown inside the timer's callback, so the exception does not pass through Invoke or the
    // button's click.
    timer_ = timers_.Register(1.0f, [] { throw std::runtime_error("DebugException"); });
}

void DebugAppFinder::Invoke()
{
    Engine::Debug::Log(finder_.IsAppInstalled(SiblingPackage) ? "true" : "false");
}

} // namespace Kestrix::Debugging
