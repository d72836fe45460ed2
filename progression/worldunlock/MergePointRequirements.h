#pragma once

#include "platform/di/Deps.h"
#include "progression/worldunlock/AbstractWorldUnlockRequirements.h"

namespace Zoravel::WorldUnlock
{

// The merge points each world needs, counted from the start of its unlock: remote WorldMergePointsRequired
// over the world data.
class MergePointRequirements final : public AbstractWorldUnlockRequirements
{
public:
    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<Kestrix::Util::IServerSettings&, const Data::WorldSet&, Di::SignalBus&>;

    MergePointRequirements(Kestrix::Util::IServerSettings& serverSettings, const Data::WorldSet& worldSet,
                           Di::SignalBus& signals)
        : AbstractWorldUnlockRequirements(serverSettings, worldSet, signals)
    {
    }

protected:
    std::string ServerSetting() const override;
    RequirementMap InitializeNewRequirements() const override;
};

} // namespace Zoravel::WorldUnlock
