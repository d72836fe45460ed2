/*
 * Keeps a table of per-world requirements in step with a remote text. Initialize and every
 * settings update go through ParseRequirements, which lays the parsed items over fresh defaults
 * from the subclass and passes the result on for comparison. The signal goes out only when the
 * result differs from the table in force. The table is empty until Initialize has run.
 */
#include "progression/worldunlock/AbstractWorldUnlockRequirements.h"

#include "core/settings/IServerSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Invariant.h"
#include "progression/worldunlock/RemoteWorldTable.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <string_view>
#include <vector>

namespace Zoravel::WorldUnlock
{

AbstractWorldUnlockRequirements::AbstractWorldUnlockRequirements(
    Kestrix::Util::IServerSettings& serverSettings, const Data::WorldSet& worldSet, Di::SignalBus& signals)
    : serverSettings_(serverSettings), worldSet_(worldSet), signals_(signals)
{
}

void AbstractWorldUnlockRequirements::Initialize()
{
    // Filling the table first means that a bad text still leaves the defaults in force, and that a
    // text equal to the defaults fires no signal. Both steps call virtual methods of the subclass,
    // so they cannot move into the constructor.
    requirements_ = InitializeNewRequirements();
    ParseRequirements();
    settingsUpdated_ = serverSettings_.OnSettingsUpdated().Add([this](Kestrix::Util::IServerSettings&)
                                                               { OnSettingsUpdated(); });
}

void AbstractWorldUnlockRequirements::Dispose()
{
    settingsUpdated_.Disconnect();
}

void AbstractWorldUnlockRequirements::OnSettingsUpdated()
{
    ParseRequirements();
}

void AbstractWorldUnlockRequirements::ParseRequirements()
{
    RequirementMap candidate = InitializeNewRequirements();
    // The split items are views into this string, so it must outlive the loop.
    const std::string text = ServerSetting();
    for (std::string_view item : RemoteWorldTable::Split(text, ','))
    {
        const std::vector<std::string_view> parts = RemoteWorldTable::Split(item, ':');
        const auto world = RemoteWorldTable::ParseWorldId(parts[0]);
        if (!world)
        {
            Engine::Debug::LogError("Could not parse world id " + std::string(parts[0]));
            return;
        }
        if (parts.size() < 2)
        {
            Engine::Debug::LogError("World unlock requirement without a value: " + std::string(item));
            return;
        }
        // Parts after the value are ignored.
        const auto value = Engine::Invariant::TryParseInt64(parts[1]);
        if (!value)
        {
            Engine::Debug::LogError("Could not parse requirement value " + std::string(parts[1]));
            return;
        }
        // A world named twice keeps its last value: with a default of 5, items giving 8 and then 9
        // leave 9.
        candidate[*world] = *value;
    }
    UpdateRequirementsIfChanged(std::move(candidate));
}

void AbstractWorldUnlockRequirements::UpdateRequirementsIfChanged(RequirementMap candidate)
{
    // Both maps are ordered by world id, so equality compares them entry by entry.
    if (candidate == requirements_)
        return;
    // Stored before the signal is fired, so a listener that reads Requirements sees the new table.
    requirements_ = std::move(candidate);
    signals_.Fire<Commands::WorldUnlockCriteriaChangedSignal>();
}

} // namespace Zoravel::WorldUnlock
