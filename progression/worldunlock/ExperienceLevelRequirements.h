#pragma once

#include "platform/di/Deps.h"
#include "progression/worldunlock/AbstractWorldUnlockRequirements.h"

namespace Zoravel::WorldUnlock
{

// The experience level each world needs in its prerequisite world: remote WorldExperienceLevelRequired over
// the world data.
class ExperienceLevelRequirements final : public AbstractWorldUnlockRequirements
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, const Data::WorldSet&, Di::SignalBus&>;

    ExperienceLevelRequirements(Kestrix::Util::IServerSettings& serverSettings,
                                const Data::WorldSet& worldSet, Di::SignalBus& signals)
        : AbstractWorldUnlockRequirements(serverSettings, worldSet, signals)
    {
    }

protected:
    std::string ServerSetting() const override;
    RequirementMap InitializeNewRequirements() const override;
};

} // namespace Zoravel::WorldUnlock
