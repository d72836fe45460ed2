/*
 * Copies the gem prices out of the world set once, at construction, and answers lookups from that
 * copy.
 */
#include "progression/standins/WorldUnlockGemCostCalculator.h"

#include "core/data/worlds/WorldSet.h"

namespace Zoravel::WorldUnlock
{

WorldUnlockGemCostCalculator::WorldUnlockGemCostCalculator(const Data::WorldSet& worlds)
{
    for (const Data::WorldData& world : worlds.Worlds)
        entries_.emplace(world.WorldId, GemCostEntry{world.InitialGemPrice, world.LowestGemPrice});
}

const IWorldUnlockGemCostCalculator::GemCostEntry&
WorldUnlockGemCostCalculator::GetGemCostEntry(Game::WorldId worldId) const
{
    const auto found = entries_.find(worldId);
    // Both results are references into this object, so they must not be used after it is gone.
    return found != entries_.end() ? found->second : none_;
}

} // namespace Zoravel::WorldUnlock
