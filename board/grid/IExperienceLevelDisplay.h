#pragma once

#include "platform/engine/Vector3.h"

namespace Zoravel::Game
{

// Where the HUD shows the experience level, in world space: the board's experience stars fly
// there.
class IExperienceLevelDisplay
{
public:
    virtual ~IExperienceLevelDisplay() = default;
    virtual Engine::Vector3 ExperienceLevelPosition() const = 0;
};

} // namespace Zoravel::Game
