#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Game
{

// What a board tile holds.
enum class ContainerType
{
    SpecialDelivery = 0,
    Gift = 1,
    Egg = 2,
    None = 3, // a hatched animal
    Free = 4,
    Gems = 5, // declared, never created
    NewAnimal = 6,
    BusyBee = 7,
};
KX_ENUM(ContainerType, "Zoravel.Game.ContainerType", SpecialDelivery, Gift, Egg, None, Free, Gems, NewAnimal,
        BusyBee)

} // namespace Zoravel::Game
