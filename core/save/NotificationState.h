#pragma once

#include "core/save/record/ISaveData.h"
#include "platform/json/Describe.h"

#include <map>
#include <string>

namespace Kestrix::SaveData
{

// The identifiers of scheduled local notifications, "Kestrix.SaveData.NotificationState0.json".
class NotificationState final : public ::Kestrix::SaveData::Record::ISaveData<NotificationState>
{
public:
    std::map<std::string, std::string> ScheduledNotifications; // a notification's key → its id

    NotificationState() = default;

    bool operator==(const NotificationState&) const = default;
};
KX_JSON_RECORD(NotificationState, "Kestrix.SaveData.NotificationState", LastSaveTime, Version,
               ScheduledNotifications)

} // namespace Kestrix::SaveData
