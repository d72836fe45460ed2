#pragma once

#include "platform/json/Describe.h"
#include "platform/runtime/DateTime.h"

namespace Kestrix::SaveData
{

// A bought daily gem delivery. The minimum date in LastCollectedDate means never collected.
struct DailyDeliveryState
{
    Engine::DateTime PurchasedDate;
    Engine::DateTime LastCollectedDate;

    bool operator==(const DailyDeliveryState&) const = default;
};
KX_JSON_RECORD(DailyDeliveryState, "Kestrix.SaveData.DailyDeliveryState", PurchasedDate, LastCollectedDate)

} // namespace Kestrix::SaveData
