#pragma once

#include "core/data/WorldId.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

#include <cstdint>
#include <map>
#include <string>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Data
{
struct WorldSet;
}

namespace Zoravel::WorldUnlock
{

// One per-world number that a world needs before it unlocks, from the world data, overridden by
// a remote text of "id:value" items joined by ",". Every parse starts from the world data, so a
// world the text leaves out keeps its own value; a text that does not parse whole is logged and
// the table in force stays. A real change replaces the table and tells the world selector once.
class AbstractWorldUnlockRequirements : public Di::IInitializable, public Di::IDisposable
{
public:
    using RequirementMap = std::map<Game::WorldId, std::int64_t>;

    void Initialize() override;
    // The settings' update event lives for the run, this table only for its scene.
    void Dispose() override;

    // The table in force: every world of the world set has an entry.
    const RequirementMap& Requirements() const { return requirements_; }

protected:
    AbstractWorldUnlockRequirements(Kestrix::Util::IServerSettings& serverSettings,
                                    const Data::WorldSet& worldSet, Di::SignalBus& signals);

    // The current text of this table's remote key.
    virtual std::string ServerSetting() const = 0;
    // The world-data value of every world of the world set.
    virtual RequirementMap InitializeNewRequirements() const = 0;

    Kestrix::Util::IServerSettings& serverSettings_;
    const Data::WorldSet& worldSet_;

private:
    void ParseRequirements();
    void OnSettingsUpdated();
    void UpdateRequirementsIfChanged(RequirementMap candidate);

    Di::SignalBus& signals_;
    RequirementMap requirements_;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Zoravel::WorldUnlock
