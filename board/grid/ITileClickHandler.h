#pragma once

namespace Zoravel::Game
{

class AnimalTile;

// Told of every tap on a container tile, in binding order, before the tile opens it itself.
class ITileClickHandler
{
public:
    virtual ~ITileClickHandler() = default;
    virtual void HandleClick(AnimalTile& tile) = 0;
};

} // namespace Zoravel::Game
