#pragma once

#include "core/data/PackData.h"
#include "platform/json/Describe.h"

#include <string>

namespace Zoravel::Data
{

// One prize of a prize-track step; the track grants only accessories.
struct PrizeTrackData
{
    std::string AccessoryId; // the name of an accessory id; empty for no prize
    std::string BoostId;
    Kestrix::Data::CurrencyPackItem CurrencyPackItem;
};
KX_JSON_RECORD(PrizeTrackData, "Zoravel.Data.PrizeTrackData", AccessoryId, BoostId, CurrencyPackItem)

// One step of an event world's prize track.
struct PrizeTrackItem
{
    int Threshold = 0; // reached when the world's highest unlocked animal level + 1 is at least this
    PrizeTrackData Free;
    PrizeTrackData Premium;
};
KX_JSON_RECORD(PrizeTrackItem, "Zoravel.Data.PrizeTrackItem", Threshold, Free, Premium)

} // namespace Zoravel::Data
