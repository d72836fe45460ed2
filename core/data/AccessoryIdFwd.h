#pragma once

namespace Zoravel::Data
{

// The accessory ids for headers that only store or pass them on; the names and numbers of the
// values are in core/data/AccessoryId.h.
enum class AccessoryId : int;

} // namespace Zoravel::Data
