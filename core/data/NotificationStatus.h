#pragma once

#include "core/data/NotificationType.h"
#include "platform/json/Describe.h"

namespace Kestrix::Data
{

// One red-dot counter of the global record. The save files spell its type name
// "Kestrix.Data.NotifcationStatus", and keep doing so.
struct NotificationStatus
{
    NotificationType Type = NotificationType::None;
    int Count = 0;

    bool operator==(const NotificationStatus&) const = default;
};
KX_JSON_RECORD(NotificationStatus, "Kestrix.Data.NotifcationStatus", Type, Count)

} // namespace Kestrix::Data
