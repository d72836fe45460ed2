#pragma once

#include "core/data/NotificationType.h"
#include "platform/json/Describe.h"

namespace Kestrix::Data
{

// One red-dot counter of the global record. The name is spelt as the save files spell it.
struct NotifcationStatus
{
    NotificationType Type = NotificationType::None;
    int Count = 0;

    bool operator==(const NotifcationStatus&) const = default;
};
KX_JSON_RECORD(NotifcationStatus, "Kestrix.Data.NotifcationStatus", Type, Count)

} // namespace Kestrix::Data
