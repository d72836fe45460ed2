#pragma once

#include "board/gifts/GiftStrategy.h"
#include "core/data/ContainerType.h"

namespace Zoravel::Gifts
{

// One rule set of gift tiles, chosen by the remote settings. Levels are 0-based animal indexes
// of the current world's set, the scale of a tile's Type and of MaxUnlockLevel.
class IGiftStrategy
{
public:
    virtual ~IGiftStrategy() = default;

    // The lowest level a gift may hold.
    virtual int LowestPossible() = 0;
    // The highest level a gift of that container type may reach.
    virtual int GetMaxUpgradeType(Game::ContainerType type) = 0;
    // Whether the next ordinary spawn arrives as a gift basket.
    virtual bool ShouldSpawnGift() = 0;
    // The setting value this rule set serves.
    virtual GiftStrategy HandlesType() const = 0;
};

} // namespace Zoravel::Gifts
