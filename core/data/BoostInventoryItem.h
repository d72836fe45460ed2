#pragma once

#include "core/data/BoostData.h"
#include "platform/json/Describe.h"

#include <string>

namespace Kestrix::Data
{

// An owned boost of the inventory: the boost's name and how many the player has.
struct BoostInventoryItem
{
    std::string Id;
    int Qty = 0;

    BoostInventoryItem() = default;
    BoostInventoryItem(const BoostData& definition, int qty) : Id(definition.Name), Qty(qty) {}

    bool operator==(const BoostInventoryItem&) const = default;
};
KX_JSON_RECORD(BoostInventoryItem, "Kestrix.Data.BoostInventoryItem", Id, Qty)

} // namespace Kestrix::Data
