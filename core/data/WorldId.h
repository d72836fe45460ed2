#pragma once

#include "platform/runtime/Enum.h"

#include <cstdint>

namespace Zoravel::Game
{

// The worlds: the key of every per-world table, and the names the remote world lists, analytics
// values and save files use. The world loader exposes it as WorldLoader::WorldId. 0 is a real
// world, so the absence of a world is None.
enum class WorldId : std::int32_t
{
    None = -1,
    World1 = 0, // day
    World2 = 1, // night
    World3 = 2, // sea
    World4 = 3, // dinosaurs
    Christmas = 4,
    World5HousePets = 5,
    EventValentine = 100,
    EventStPats = 101,
    EventSpring = 102,
    EventArtsCrafts = 103,
    EventSummer = 104,
    EventHalloween = 105,
    EventHoliday2020 = 106,
    EventFantasy2021 = 107,
    EventSweet2021 = 108,
    EventBlooming2021 = 109,
    EventMythic2021 = 110,
    EventGlowing2021 = 111,
    EventArtsCrafts2021 = 112,
    EventHalloween2021 = 113,
    EventHoliday2021 = 114,
    ComingSoon = 1000,
};
KX_ENUM(WorldId, "Zoravel.Game.WorldLoader+WorldId", None, World1, World2, World3, World4, Christmas,
        World5HousePets, EventValentine, EventStPats, EventSpring, EventArtsCrafts, EventSummer,
        EventHalloween, EventHoliday2020, EventFantasy2021, EventSweet2021, EventBlooming2021,
        EventMythic2021, EventGlowing2021, EventArtsCrafts2021, EventHalloween2021, EventHoliday2021,
        ComingSoon)

} // namespace Zoravel::Game
