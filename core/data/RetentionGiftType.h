#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Game
{

// The kind of the one-time retention gift; the remote key of the same name holds its name or
// number.
enum class RetentionGiftType
{
    Boost = 0,
    Gems = 1,
    Hearts = 2,
};
KX_ENUM(RetentionGiftType, "Zoravel.Game.RetentionGiftType", Boost, Gems, Hearts)

} // namespace Zoravel::Game
