#pragma once

#include "platform/engine/Vector3.h"

#include <string>

namespace Zoravel::Game
{

// The answer of a nearest-slot query.
struct SnapResult
{
    int Index = -1;      // the slot index
    Engine::Vector3 Pos; // the slot's anchor point, z 0
    int TypeInSlot = -1; // the level of the tile in the slot, -1 when it is empty

    // "SnapResult(Index={0}, Pos={1}, TypeInSlot={2})"
    std::string ToString() const;
    bool operator==(const SnapResult&) const = default;
};

} // namespace Zoravel::Game
