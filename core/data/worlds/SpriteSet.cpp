/*
 * Scans the entries in order and stops at the first match, so an empty first entry hides a filled
 * later one.
 */
#include "core/data/worlds/SpriteSet.h"

namespace Kestrix::Data
{

std::string SpriteSet::GetSprite(SpriteId id, Zoravel::Game::WorldId worldId,
                                 const std::string& fallback) const
{
    for (const SpriteValue& value : SpriteList)
        if (value.Id == id && value.WorldId == worldId)
            return value.Sprite.empty() ? fallback : value.Sprite;
    return fallback;
}

} // namespace Kestrix::Data
