#pragma once

#include "core/data/PrizeTrackItem.h"
#include "platform/json/Describe.h"

#include <vector>

namespace Zoravel::Data
{

// The prize track of one event world, its steps in order.
struct PrizeData
{
    std::vector<PrizeTrackItem> PrizeTrack;
};
KX_JSON_RECORD(PrizeData, "Zoravel.Data.PrizeData", PrizeTrack)

} // namespace Zoravel::Data
