#pragma once

#include "board/worlds/IMaxUnlockLevelValidator.h"
#include "platform/di/Deps.h"

namespace Kestrix::StandIns
{

// Stands in for the check of the two copies of a world's highest unlocked level: no check yet.
class MaxUnlockLevelValidatorStandIn final : public Zoravel::Game::IMaxUnlockLevelValidator
{
public:
    using Interfaces = Di::Implements<Zoravel::Game::IMaxUnlockLevelValidator>;
    using Inject = Di::Deps<>;

    void Validate(Zoravel::Game::WorldId) override {}
};

} // namespace Kestrix::StandIns
