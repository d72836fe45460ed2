#pragma once

#include "core/data/WorldId.h"

namespace Zoravel::Game
{

// What the world loader asks of the check of a world's highest unlocked animal level, whose two
// saved copies (global and per world) must agree.
class IMaxUnlockLevelValidator
{
public:
    virtual ~IMaxUnlockLevelValidator() = default;
    // Reports a disagreement; repairs nothing.
    virtual void Validate(WorldId worldId) = 0;
};

} // namespace Zoravel::Game
