#pragma once

#include "platform/engine/Event.h"

namespace Zoravel::Game
{

// The experience of the current world: points, levels and the platforms they open. The board's
// awards, the slots, the store and the top bar use it through this interface.
class IExperienceTracker
{
public:
    virtual ~IExperienceTracker() = default;

    virtual int CurrentLevel() const = 0;
    virtual int ExperiencePoints() const = 0;
    // The platform level opened by adverts.
    virtual int ExtendedLevel() const = 0;
    virtual bool ExtendedLevelsAvailable() const = 0;
    // Points needed to leave that level.
    virtual int GetXpForNextLevel(int currentLevel) const = 0;
    virtual void AddExperiencePoints(int numPoints) = 0;
    virtual void AddFreePlatform() = 0;

    // The new level.
    virtual Engine::Sink<int> OnLevelUp() = 0;
    // Points now, points needed for the next level.
    virtual Engine::Sink<int, int> OnExperiencePointsAdded() = 0;
    // Extended level, experience level.
    virtual Engine::Sink<int, int> OnFreePlatformAdded() = 0;
    virtual Engine::Sink<> OnUpdatePlatforms() = 0;
};

} // namespace Zoravel::Game
