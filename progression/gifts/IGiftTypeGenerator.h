#pragma once

#include "core/data/ContainerType.h"

namespace Zoravel::Gifts
{

// Decides the animal level (0-based) a gift basket or special delivery holds when it opens.
class IGiftTypeGenerator
{
public:
    virtual ~IGiftTypeGenerator() = default;

    // From the gift rules' lowest level up to their cap for the type.
    virtual int Generate(Game::ContainerType type) = 0;
    // From lowestPossible up to the gift rules' cap for the type.
    virtual int Generate(Game::ContainerType type, int lowestPossible) = 0;
    // Inside the window ending at highestPossible; the bounds are not reordered and the result
    // is not clamped to the animal set.
    virtual int Generate(Game::ContainerType type, int lowestPossible, int highestPossible) = 0;
};

} // namespace Zoravel::Gifts
