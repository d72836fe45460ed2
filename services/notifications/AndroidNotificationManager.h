#pragma once

#include "core/notifications/INotificationManager.h"
#include "core/save/NotificationState.h"
#include "platform/di/Deps.h"

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData::Record
{
template <class T>
class ISaveManager;
}

namespace Kestrix::Util
{
class IApplicationLifecycle;
}

namespace Kestrix::Notifications
{

// The notification manager of the Android build: it makes no system call. It schedules nothing
// (answering an empty identifier), cancels nothing, always holds the permission, and completes a
// permission request at once.
class AndroidNotificationManager final : public INotificationManager
{
public:
    using Interfaces = Di::Implements<INotificationManager>;
    using Inject = Di::Deps<Util::IApplicationLifecycle&, Analytics::IAnalyticsProvider&,
                            SaveData::Record::ISaveManager<SaveData::NotificationState>&>;

    // Keeps none of them: the system would need them, this build does not.
    AndroidNotificationManager(Util::IApplicationLifecycle&, Analytics::IAnalyticsProvider&,
                               SaveData::Record::ISaveManager<SaveData::NotificationState>&)
    {
    }

    std::string ScheduleNotification(const Notification&, Engine::TimeSpan) override { return {}; }
    void CancelNotification(const std::string&) override {}
    NotificationPermission PermissionState() override { return NotificationPermission::Authorized; }
    void PromptForPermission() override { permissionRequestComplete_.Invoke(); }
    void HandleMessage(const std::string&) override { messageReceived_.Invoke(); }
    Engine::Sink<> OnPermissionRequestComplete() override { return permissionRequestComplete_; }
    Engine::Sink<> OnMessageReceived() override { return messageReceived_; }

private:
    Engine::Event<> permissionRequestComplete_;
    Engine::Event<> messageReceived_;
};

} // namespace Kestrix::Notifications
