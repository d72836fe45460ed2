/*
 * Renders a price as text: 2.0 gives "2 Gems", 12.5 keeps its fraction.
 */
#include "core/data/CostData.h"

#include "platform/runtime/Invariant.h"

namespace Zoravel::Data
{

std::string CostData::ToString() const
{
    return Engine::Invariant::ToString(Cost) + " " + Engine::EnumToString(Currency);
}

} // namespace Zoravel::Data
