#pragma once

#include "core/data/DailyBonusData.h"
#include "platform/json/Describe.h"

#include <vector>

namespace Kestrix::Data
{

// The prizes the daily-bonus cards are dealt from (the data asset
// "Data/DailyBonus/DailyBonusSettings", one for the whole run). A deal takes nine of them.
struct DailyBonusSettings
{
    static constexpr const char* ResourcePath = "Data/DailyBonus/DailyBonusSettings";

    std::vector<DailyBonusData> bonuses;
};
KX_JSON_RECORD(DailyBonusSettings, "", bonuses)

} // namespace Kestrix::Data
