/*
 * Compares the two stored copies of a world's highest unlock level and, when they differ, sends an
 * analytics event and logs an error with both values.
 */
#include "services/stats/MaxUnlockLevelValidator.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

namespace Zoravel::Game
{

void MaxUnlockLevelValidator::Validate(WorldId worldId)
{
    const auto& table = saveManager_.Settings().MaxUnlockLevel;
    const auto entry = table.find(worldId);
    // A world without an entry in the settings has nothing to compare, so it is not reported as a
    // mismatch.
    if (entry == table.end())
        return;
    const int settingsValue = entry->second;
    // PlayerData takes no world, so worldId must name the world whose record it currently returns.
    const int dataValue = saveManager_.PlayerData().MaxUnlockLevel;
    if (settingsValue == dataValue)
        return;
    const std::string world = Engine::EnumToString(worldId);
    analytics_.LogEvent("MaxUnlockDiscrepency", {{"WorldId", world},
                                                 {"SettingsValue", Engine::Invariant::ToString(settingsValue)},
                                                 {"DataValue", Engine::Invariant::ToString(dataValue)}});
    Engine::Debug::LogError(Engine::Format("Max unlock level discrepency in {0}: Settings[{1}], Data[{2}]", world,
                                           settingsValue, dataValue));
}

} // namespace Zoravel::Game
