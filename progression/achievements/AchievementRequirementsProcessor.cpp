/*
 * Makes one pass over the set, moves each Locked record whose prerequisites are all Claimed to
 * Unlocked, then sends the whole batch in one signal and requests a save. The pass grants Unlocked
 * and tests for Claimed, so one unlock cannot lead to another within the call and the order of the
 * set does not change the result.
 */
#include "progression/achievements/AchievementRequirementsProcessor.h"

#include "platform/di/SignalBus.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/AchievementUnlockedCommand.h"

#include <algorithm>

namespace Kestrix::Achievement
{

AchievementRequirementsProcessor::AchievementRequirementsProcessor(
    const AchievementSet& set, SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData,
    Di::SignalBus& signals)
    : set_(set), saveData_(saveData), signals_(signals)
{
}

void AchievementRequirementsProcessor::RefreshUnlockedAchievements()
{
    SaveData::AchievementState& state = saveData_.Data();
    std::vector<AchievementId> unlocked;
    for (const auto& record : set_.Achievements)
    {
        if (state.GetAchievementStatus(record->AchievementId) != AchievementStatus::Locked)
            continue;
        // An empty list passes, so a record without prerequisites unlocks at once. A prerequisite
        // that is Completed but not yet Claimed still blocks, as does one without an entry.
        const bool met = std::all_of(record->Prerequisites.begin(), record->Prerequisites.end(),
                                     [&](AchievementId id)
                                     {
                                         const auto found = state.AchievementStatuses.find(id);
                                         return found != state.AchievementStatuses.end() &&
                                                found->second == AchievementStatus::Claimed;
                                     });
        if (!met)
            continue;
        state.SetAchievementStatus(record->AchievementId, AchievementStatus::Unlocked);
        unlocked.push_back(record->AchievementId);
    }
    if (unlocked.empty())
        return;
    // The new statuses are stored before the signal goes out. The list is moved into it, so
    // unlocked must not be read afterwards.
    signals_.Fire(AchievementUnlockedCommand::Signal{std::move(unlocked)});
    saveData_.RequestSave();
}

} // namespace Kestrix::Achievement
