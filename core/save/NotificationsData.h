#pragma once

#include "core/data/NotificationStatus.h"
#include "core/data/NotificationType.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Data
{

// The red-dot counters of the interface. It keeps nothing of its own: every counter lives in the
// global record's Notifications, at most one entry per type, and each change asks for a settings
// save.
class NotificationsData
{
public:
    using Inject = Di::Deps<SaveData::ISaveManager&>;

    explicit NotificationsData(SaveData::ISaveManager& saveManager);

    // The entry of the type in the global record, changed in place by whoever holds it; a type
    // never seen gets an entry with count 0 (and a settings save). Valid until the next entry is
    // added.
    NotificationStatus& GetStatus(NotificationType type);
    void SetCount(NotificationType type, int count);
    // Adds to the count; the result never goes below 0.
    void AddCount(NotificationType type, int value);

    Engine::Sink<NotificationsData&> OnDataChanged() { return onDataChanged_; }
    Engine::Sink<NotificationType> OnNotificationChanged() { return onNotificationChanged_; }

private:
    NotificationStatus& Entry(NotificationType type);

    SaveData::ISaveManager& saveManager_;
    Engine::Event<NotificationsData&> onDataChanged_;
    Engine::Event<NotificationType> onNotificationChanged_;
};

} // namespace Kestrix::Data
