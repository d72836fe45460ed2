#pragma once

#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"

namespace Zoravel::WorldUnlock
{

class IWorldUnlockStrategy;

// Stands in for the holder of the world-unlock rule until the rules land: no rule is ever
// active, so nothing counts towards an unlock and requirement texts stay empty.
class ActiveWorldUnlockStrategy final : public Di::IInitializable
{
public:
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<>;

    // The rule in force; none here.
    IWorldUnlockStrategy* Get() const { return nullptr; }
    void Initialize() override {}
};

} // namespace Zoravel::WorldUnlock
