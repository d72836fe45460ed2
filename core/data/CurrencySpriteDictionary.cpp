#include "core/data/CurrencySpriteDictionary.h"

#include <stdexcept>

namespace Kestrix::Views
{

const std::string& CurrencySpriteDictionary::Get(Data::CurrencyType currency) const
{
    // A plain find keeps the map unchanged, so a missing currency throws instead of passing for an
    // empty icon.
    const auto found = find(currency);
    if (found == end())
        throw std::out_of_range("No icon for the currency " + Engine::EnumToString(currency));
    return found->second;
}

} // namespace Kestrix::Views
