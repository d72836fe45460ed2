/*
 * Gives the shared requirement table its two inputs for experience levels: the remote text and the
 * level each world's data asks for.
 */
#include "progression/worldunlock/ExperienceLevelRequirements.h"

#include "core/data/worlds/WorldSet.h"
#include "core/settings/IServerSettings.h"

namespace Zoravel::WorldUnlock
{

std::string ExperienceLevelRequirements::ServerSetting() const
{
    return serverSettings_.WorldExperienceLevelRequired();
}

ExperienceLevelRequirements::RequirementMap ExperienceLevelRequirements::InitializeNewRequirements() const
{
    RequirementMap requirements;
    // emplace keeps the first entry, so a world id listed twice takes its earlier level.
    for (const Data::WorldData& world : worldSet_.Worlds)
        requirements.emplace(world.WorldId, world.ExperiencePointUnlockRequirement.Level);
    return requirements;
}

} // namespace Zoravel::WorldUnlock
