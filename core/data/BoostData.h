#pragma once

#include "platform/json/Describe.h"
#include "platform/runtime/TimeSpan.h"

#include <string>

namespace Kestrix::Data
{

// One boost of the game data, looked up by name.
struct BoostData
{
    std::string Name; // key in the inventory, the running list and analytics
    std::string DisplayName;
    int DurationDays = 0;
    int DurationHours = 0;
    int DurationMinutes = 0;
    int DurationSeconds = 0;
    int Multiplier = 0;
    int CostInGems = 0;
    int CostInGrindCurrency = 0;
    std::string Icon; // sprite ids
    std::string IconBG;

    Engine::TimeSpan Duration() const
    {
        return Engine::TimeSpan(DurationDays, DurationHours, DurationMinutes, DurationSeconds);
    }
    // Only the largest unit of the duration: "1d", "2h", "5m"; below a minute "00:00:00".
    std::string DurationString() const;
};
KX_JSON_RECORD(BoostData, "Kestrix.Data.BoostData", Name, DisplayName, DurationDays, DurationHours,
               DurationMinutes, DurationSeconds, Multiplier, CostInGems, CostInGrindCurrency, Icon, IconBG)

} // namespace Kestrix::Data
