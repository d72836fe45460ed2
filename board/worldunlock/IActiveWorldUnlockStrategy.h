#pragma once

namespace Zoravel::WorldUnlock
{

class IWorldUnlockStrategy;

// ActiveWorldUnlockStrategy as the world selector reaches it: the world-unlock rule in force.
class IActiveWorldUnlockStrategy
{
public:
    virtual ~IActiveWorldUnlockStrategy() = default;

    // The rule in force, or none while no rule is active.
    virtual IWorldUnlockStrategy* Get() const = 0;
    // Activates the rule the global record names, or the remote settings when it names none; the
    // world selector asks each time it is shown.
    virtual void Initialize() = 0;
};

} // namespace Zoravel::WorldUnlock
