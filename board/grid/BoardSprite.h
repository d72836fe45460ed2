#pragma once

#include "platform/render/Sprite.h"

#include <memory>
#include <string>

namespace Zoravel::Game
{

// The sprite of a piece of board art named by its id (the front end draws it from the id), or
// none for an empty id. Board art is 256 pixels square at one pixel per world unit, the scale of
// the board's slot layout; art that its renderer always shows shrunk is made larger with fewer
// pixels per unit.
inline Engine::SpritePtr BoardSprite(const std::string& id, float pixelsPerUnit = 1.0f)
{
    if (id.empty())
        return nullptr;
    return std::make_shared<const Engine::Sprite>(id, Engine::Vector2{256.0f, 256.0f}, pixelsPerUnit);
}

} // namespace Zoravel::Game
