#pragma once

#include "core/data/CurrencyType.h"
#include "platform/json/Describe.h"

#include <string>

namespace Zoravel::Data
{

// A price: an amount in one currency. Kept inside data assets and made by services.
struct CostData
{
    Kestrix::Data::CurrencyType Currency = Kestrix::Data::CurrencyType::Gems;
    float Cost = 0.0f;

    // The amount, a blank and the currency's name: "2 Gems".
    std::string ToString() const;

    bool operator==(const CostData&) const = default;
};
KX_JSON_RECORD(CostData, "Zoravel.Data.CostData", Currency, Cost)

} // namespace Zoravel::Data
