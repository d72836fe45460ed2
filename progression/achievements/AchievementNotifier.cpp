/*
 * Recounts the completed achievements from the saved statuses on each Refresh and hands the total
 * to the notifications. No running count is kept, so Refresh has to be called after a status or
 * the current world changes.
 */
#include "progression/achievements/AchievementNotifier.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementState.h"

namespace Kestrix::Achievement
{

AchievementNotifier::AchievementNotifier(SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData,
                                         const AchievementSet& set, SaveData::ISaveManager& playerData,
                                         Data::NotificationsData& notifications)
    : saveData_(saveData), set_(set), playerData_(playerData), notifications_(notifications)
{
}

void AchievementNotifier::Refresh()
{
    const Zoravel::Game::WorldId world = playerData_.Settings().CurrentWorld();
    int count = 0;
    for (const auto& [id, status] : saveData_.Data().AchievementStatuses)
    {
        if (status != AchievementStatus::Completed)
            continue;
        const AchievementDataBase* record = set_.GetAchievement(id);
        // A saved id that the set does not know is skipped. Of three completed records, one for no
        // particular world, one for the current world and one for another, two are counted.
        if (record != nullptr &&
            (record->WorldId == Zoravel::Game::WorldId::None || record->WorldId == world))
            ++count;
    }
    notifications_.SetCount(Data::NotificationType::AchievementCompleted, count);
}

} // namespace Kestrix::Achievement
