#pragma once

#include "core/data/AccessoryIdFwd.h"
#include "core/data/RequirementData.h"
#include "core/data/WorldId.h"

#include <string>

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Zoravel::Requirements
{

// Judges one kind of unlock condition against the live player records and says in the player's
// language what is still needed. Users take the whole bound list and key it by HandlesType;
// nothing is cached, so every answer reflects the records at the moment of the call.
class RequirementProcessor
{
public:
    // Public so that the processors can take it over as their own; the class stays abstract.
    RequirementProcessor(Kestrix::SaveData::ISaveManager& saveData,
                         Kestrix::Localization::ILocalizedTextProvider& textProvider)
        : saveData_(saveData), textProvider_(textProvider)
    {
    }
    virtual ~RequirementProcessor() = default;

    virtual Data::RequirementType HandlesType() const = 0;
    // The accessory id matters only to purchase requirements.
    virtual bool IsSatisfied(Data::AccessoryId id, const Data::RequirementData& data) const = 0;
    virtual std::string GetDescription(const Data::RequirementData& data) const = 0;

    // Judged as for the accessory Bow.
    bool IsSatisfied(const Data::RequirementData& data) const;
    // The localised title of one of the five regular worlds, "ANY_WORLD" for None; empty for
    // any other world.
    std::string GetWorldName(Game::WorldId worldId) const;

protected:
    Kestrix::SaveData::ISaveManager& saveData_;
    Kestrix::Localization::ILocalizedTextProvider& textProvider_;
};

} // namespace Zoravel::Requirements
