#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Gifts
{

// The gift rule sets the remote setting GiftStrategy names.
enum class GiftStrategy
{
    Default = 0,
    Earlier = 1,
};
KX_ENUM(GiftStrategy, "Zoravel.Gifts.GiftStrategySelector+GiftStrategy", Default, Earlier)

} // namespace Zoravel::Gifts
