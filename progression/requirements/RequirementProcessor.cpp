/*
 * Supplies what the requirement processors share: a short form of the judgement that forwards to
 * the derived class's virtual one, and the world titles their descriptions insert.
 */
#include "progression/requirements/RequirementProcessor.h"

#include "core/data/AccessoryId.h"
#include "core/util/localization/ILocalizedTextProvider.h"

namespace Zoravel::Requirements
{

bool RequirementProcessor::IsSatisfied(const Data::RequirementData& data) const
{
    return IsSatisfied(Data::AccessoryId::Bow, data);
}

std::string RequirementProcessor::GetWorldName(Game::WorldId worldId) const
{
    switch (worldId)
    {
    case Game::WorldId::World1:
        return textProvider_.GetLocalString("DAY_TARNWICK_TITLE");
    case Game::WorldId::World2:
        return textProvider_.GetLocalString("NIGHT_TARNWICK_TITLE");
    case Game::WorldId::World3:
        return textProvider_.GetLocalString("WATER_TARNWICK_TITLE");
    case Game::WorldId::World4:
        return textProvider_.GetLocalString("DINO_TARNWICK_TITLE");
    case Game::WorldId::World5HousePets:
        return textProvider_.GetLocalString("HOUSE_PETS_TARNWICK_TITLE");
    // Gives a wording for None whether or not the processor that asks accepts any world.
    case Game::WorldId::None:
        return textProvider_.GetLocalString("ANY_WORLD");
    // Event worlds such as Christmas end here, and a description then carries an empty name.
    default:
        return {};
    }
}

} // namespace Zoravel::Requirements
