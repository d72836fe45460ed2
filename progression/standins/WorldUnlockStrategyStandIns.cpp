/*
 * Gives the neutral answers of a rule without requirements: progress 0 of 0, no label and a
 * default-built requirement.
 */
#include "progression/standins/WorldUnlockStrategyStandIns.h"

#include "core/data/RequirementData.h"

namespace Zoravel::WorldUnlock
{

void WorldUnlockStrategyStandIn::GetProgress(const Data::WorldData&, std::int64_t& current, std::int64_t& max,
                                             std::string& labelSuffix)
{
    // All three outputs are overwritten, so nothing the caller left in them remains.
    current = 0;
    max = 0;
    labelSuffix.clear();
}

Data::RequirementData WorldUnlockStrategyStandIn::GetRequirementData(const Data::WorldData&) const
{
    return {};
}

} // namespace Zoravel::WorldUnlock
