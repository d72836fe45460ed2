/*
 * Finds a counter by a linear search of the settings record's list, adding it when missing, and
 * changes it in place. Setting a count then asks for a save and fires both events, the general one
 * first.
 */
#include "core/save/NotificationsData.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"

#include <algorithm>

namespace Kestrix::Data
{

NotificationsData::NotificationsData(SaveData::ISaveManager& saveManager) : saveManager_(saveManager) {}

NotificationStatus& NotificationsData::Entry(NotificationType type)
{
    auto& entries = saveManager_.Settings().Notifications;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [type](const NotificationStatus& entry) { return entry.Type == type; });
    if (found != entries.end())
        return *found;
    entries.push_back({type, 0});
    saveManager_.RequestSaveSettings();
    return entries.back();
}

NotificationStatus& NotificationsData::GetStatus(NotificationType type)
{
    return Entry(type);
}

void NotificationsData::SetCount(NotificationType type, int count)
{
    Entry(type).Count = count;
    saveManager_.RequestSaveSettings();
    onDataChanged_.Invoke(*this);
    onNotificationChanged_.Invoke(type);
}

void NotificationsData::AddCount(NotificationType type, int value)
{
    // With 3 stored and a value of -5 the sum is -2, so 0 is stored; the listeners are still told.
    SetCount(type, std::max(0, Entry(type).Count + value));
}

} // namespace Kestrix::Data
