#pragma once

#include "core/data/CurrencyType.h"

#include <map>
#include <string>

namespace Kestrix::Views
{

// The icon (sprite id) of each currency, edited in the game data and stored as a map by currency
// name. Reading a currency it lacks is an error.
class CurrencySpriteDictionary : public std::map<Data::CurrencyType, std::string>
{
public:
    // Throws std::out_of_range for a currency without an icon.
    const std::string& Get(Data::CurrencyType currency) const;
};

} // namespace Kestrix::Views
