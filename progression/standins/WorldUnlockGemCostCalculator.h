#pragma once

#include "board/worldunlock/IWorldUnlockGemCostCalculator.h"
#include "platform/di/Deps.h"

#include <map>

namespace Zoravel::Data
{
struct WorldSet;
}

namespace Zoravel::WorldUnlock
{

// Stands in for the gem prices of world unlocking until they land: each world costs what the
// world set says, with no remote table; a world outside the set costs nothing.
class WorldUnlockGemCostCalculator final : public IWorldUnlockGemCostCalculator
{
public:
    using Interfaces = Di::Implements<IWorldUnlockGemCostCalculator>;
    using Inject = Di::Deps<const Data::WorldSet&>;

    explicit WorldUnlockGemCostCalculator(const Data::WorldSet& worlds);

    const GemCostEntry& GetGemCostEntry(Game::WorldId worldId) const override;

private:
    std::map<Game::WorldId, GemCostEntry> entries_;
    GemCostEntry none_;
};

} // namespace Zoravel::WorldUnlock
