#pragma once

#include "core/data/DailyBonusData.h"
#include "platform/json/Describe.h"

#include <string>

namespace Zoravel::Data
{

// The prize of one calendar day and its art.
struct CalendarAward
{
    Kestrix::Data::DailyBonusData AwardData;
    std::string SmallIcon; // sprite ids
    std::string LargeIcon;
    std::string AmountText;
};
KX_JSON_RECORD(CalendarAward, "Zoravel.Data.CalendarAward", AwardData, SmallIcon, LargeIcon, AmountText)

// One day of the reward calendar.
struct CalendarDay
{
    int TileSize = 1; // above 1: a wide highlighted tile
    CalendarAward Award;
};
KX_JSON_RECORD(CalendarDay, "Zoravel.Data.CalendarDay", TileSize, Award)

} // namespace Zoravel::Data
