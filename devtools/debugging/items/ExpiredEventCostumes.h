#pragma once

#include "core/data/AccessoryId.h"

#include <vector>

namespace Zoravel::Debugging
{

// The costumes of the holiday and event worlds up to the last event before the current one:
// every costume id from 70 to 690, in id order. The current event's costumes (699 to 728) are not
// among them.
const std::vector<Data::AccessoryId>& ExpiredEventCostumes();

} // namespace Zoravel::Debugging
