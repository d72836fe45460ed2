#pragma once

#include "core/data/worlds/SpriteId.h"
#include "platform/engine/Vector2.h"
#include "platform/json/Describe.h"

#include <optional>
#include <string>
#include <vector>

namespace Zoravel::Game
{

// One slot of a world's board as the world's bundle describes it.
struct GridSlotDescription
{
    std::string Name;
    Engine::Vector2 Position; // on the board, in world units
    // Where tiles stand, relative to the slot: the slot's "anchor" child. None: the slot itself.
    std::optional<Engine::Vector2> Anchor;
    // The experience level from which the slot is a seat. A slot without a seat rule always is.
    int ActivateAtLevel = 1;
    bool HasSnapPoint = true;
    // The platform's picture and the art slot that re-skins it per world.
    std::string Sprite;
    Kestrix::Data::SpriteId SpriteSlot = Kestrix::Data::SpriteId::LeavesPlatform;
};
KX_JSON_RECORD(GridSlotDescription, "Zoravel.Game.GridSlotDescription", Name, Position, Anchor,
               ActivateAtLevel, HasSnapPoint, Sprite, SpriteSlot)

// A world's board template, held as data in the world's main bundle under the template's name
// ("World1Grid"). The slot order is the order of the saved slot indices, so it never changes
// between versions; new slots go last.
struct GridDescription
{
    std::vector<GridSlotDescription> Slots;
    // Where the first-run tutorial's first two bundles land.
    Engine::Vector2 FirstTilePos;
    Engine::Vector2 SecondTilePos;
    std::string ThemeMusic; // an audio clip id
};
KX_JSON_RECORD(GridDescription, "Zoravel.Game.GridDescription", Slots, FirstTilePos, SecondTilePos,
               ThemeMusic)

} // namespace Zoravel::Game
