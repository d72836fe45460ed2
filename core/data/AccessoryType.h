#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Data
{

// The slot an accessory takes on an animal. The animals' accessory placement data names it
// AnimalAccessoryData::AccessoryType; it lives here because the game data's accessories use it.
enum class AccessoryType
{
    Hat = 0,
    Tie = 1,
    Glasses = 2,
    Moustache = 3,
    Skin = 4, // replaces the animal's own look
    Scarf = 5,
    Prop = 6,
};
KX_ENUM(AccessoryType, "Zoravel.Data.AnimalAccessoryData+AccessoryType", Hat, Tie, Glasses, Moustache, Skin,
        Scarf, Prop)

} // namespace Zoravel::Data
