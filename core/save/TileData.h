#pragma once

#include "core/data/ContainerType.h"
#include "platform/json/Describe.h"

namespace Zoravel::SaveData
{

// The saved form of one board slot.
struct TileData
{
    int Type = 0; // the animal level: 0-based index into the world's animal set
    Game::ContainerType ContainerType = Game::ContainerType::SpecialDelivery;

    bool operator==(const TileData&) const = default;
};
KX_JSON_RECORD(TileData, "Zoravel.SaveData.TileData", Type, ContainerType)

} // namespace Zoravel::SaveData
