#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"

namespace Zoravel::WorldUnlock
{

class IWorldUnlockStrategy;

// Stands in for the holder of the world-unlock rule until the rules land: no rule is bound, so
// none is active unless one is handed over, nothing counts towards an unlock and requirement
// texts stay empty.
class ActiveWorldUnlockStrategy final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<>;

    // The rule in force, or none.
    IWorldUnlockStrategy* Get() const { return active_; }
    void Activate(IWorldUnlockStrategy& rule) { active_ = &rule; }
    void Initialize() override {}

private:
    IWorldUnlockStrategy* active_ = nullptr;
};

} // namespace Zoravel::WorldUnlock
