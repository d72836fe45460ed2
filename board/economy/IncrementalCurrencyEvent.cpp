/*
 * Turns each level-up into one analytics event and a reset of the heart count. The constructor
 * subscribes to the tracker's level-up event, and the handler reads world, level and amount from
 * the save records when it fires.
 */
#include "board/economy/IncrementalCurrencyEvent.h"

#include "board/economy/IExperienceTracker.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"

namespace Zoravel::Game
{

IncrementalCurrencyEvent::IncrementalCurrencyEvent(IExperienceTracker& experience,
                                                   Kestrix::SaveData::ISaveManager& saveManager,
                                                   Kestrix::Analytics::IAnalyticsProvider& analytics)
    : saveManager_(saveManager), analytics_(analytics)
{
    // The level carried by the event is ignored; the report names the highest unlocked animal
    // level instead.
    levelUp_ = experience.OnLevelUp().Add([this](int) { OnLevelUp(); });
}

void IncrementalCurrencyEvent::OnLevelUp()
{
    Kestrix::SaveData::IPlayerData& world = saveManager_.PlayerData();
    analytics_.LogEvent("GrindCurrencyPerLevel",
                        {{"AnimalLevel", Engine::Invariant::ToString(world.MaxUnlockLevel)},
                         {"World", Engine::Format("{0}", saveManager_.Settings().CurrentWorld())},
                         {"Amount", Engine::Invariant::ToString(world.IncrementalGrindCurrency)}});
    // Cleared only after the event has taken the amount; the other order would report 0 each time.
    world.IncrementalGrindCurrency = 0.0f;
}

} // namespace Zoravel::Game
