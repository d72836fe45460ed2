#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Data
{

// The currencies a price or a reward can be in. Merge points are not a currency.
enum class CurrencyType
{
    Gems = 0,   // premium
    Hearts = 1, // soft
};
KX_ENUM(CurrencyType, "Kestrix.Data.CurrencyType", Gems, Hearts)

} // namespace Kestrix::Data
