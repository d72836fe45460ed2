#pragma once

#include "core/data/WorldId.h"
#include "core/data/worlds/SpriteId.h"
#include "platform/json/Describe.h"

#include <string>
#include <vector>

namespace Kestrix::Data
{

// One re-skinned art slot of one world. Sprites are named by their id (the front end draws
// them); an empty id is no sprite.
struct SpriteValue
{
    SpriteId Id = SpriteId::Background;
    Zoravel::Game::WorldId WorldId = Zoravel::Game::WorldId::World1;
    std::string Sprite;
};
KX_JSON_RECORD(SpriteValue, "Kestrix.Data.SpriteValue", Id, WorldId, Sprite)

// Per-world replacements of shared art, read-only once loaded.
struct SpriteSet
{
    std::vector<SpriteValue> SpriteList;

    // The sprite of the first entry for that slot and world; the fallback (what the caller
    // already shows) when there is none or its sprite is empty.
    std::string GetSprite(SpriteId id, Zoravel::Game::WorldId worldId, const std::string& fallback) const;
};
KX_JSON_RECORD(SpriteSet, "Kestrix.Data.SpriteSet", SpriteList)

} // namespace Kestrix::Data
