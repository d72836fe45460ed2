#pragma once

#include "core/data/WorldId.h"

namespace Zoravel::Views
{

// Celebrates a newly unlocked world (when remote NewBiomeEnabled is on) and marks the world
// switch button.
class INewBiomePopup
{
public:
    virtual ~INewBiomePopup() = default;

    virtual void ShowUnlock(Game::WorldId world) = 0;
};

} // namespace Zoravel::Views
