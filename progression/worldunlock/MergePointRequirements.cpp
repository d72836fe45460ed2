/*
 * Supplies the merge-point rule's two sources of requirements: the remote setting as text, and a
 * table built from the world data.
 */
#include "progression/worldunlock/MergePointRequirements.h"

#include "core/data/worlds/WorldSet.h"
#include "core/settings/IServerSettings.h"

namespace Zoravel::WorldUnlock
{

std::string MergePointRequirements::ServerSetting() const
{
    return serverSettings_.WorldMergePointsRequired();
}

MergePointRequirements::RequirementMap MergePointRequirements::InitializeNewRequirements() const
{
    RequirementMap requirements;
    // If an id appears twice, emplace keeps the first value.
    for (const Data::WorldData& world : worldSet_.Worlds)
        requirements.emplace(world.WorldId, world.MergePointsRequired);
    return requirements;
}

} // namespace Zoravel::WorldUnlock
