/*
 * Handles the completion signal: it looks up the record, reports the time taken, stores the new
 * status, forces a save and then refreshes the view and notifier. No reward is paid here; that
 * happens on claiming.
 */
#include "progression/achievements/AchievementCompletedCommand.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "platform/di/SignalBus.h"
#include "progression/achievements/AchievementAnalytics.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementNotifier.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/IAchievementView.h"

namespace Kestrix::Achievement
{

AchievementCompletedCommand::AchievementCompletedCommand(
    Di::SignalBus& signals, IAchievementView& view, Analytics::IAnalyticsProvider& analytics,
    SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData, const AchievementSet& set,
    AchievementNotifier& notifier)
    : view_(view), analytics_(analytics), saveData_(saveData), set_(set), notifier_(notifier),
      subscription_(signals.Subscribe<Signal>([this](const Signal& signal) { Execute(signal); }))
{
}

void AchievementCompletedCommand::Execute(const Signal& signal)
{
    // An id without a record ends the command here, with nothing logged or saved.
    const AchievementDataBase* record = set_.GetAchievement(signal.Achievement);
    if (record == nullptr)
        return;
    SaveData::AchievementState& state = saveData_.Data();
    // Comes before the status change, which renews the stamp that this time is measured from.
    analytics_.LogEvent("AchievementCompleted", TimedParameters("TimeToCompleteInSeconds", *record, state));
    state.SetAchievementStatus(signal.Achievement, AchievementStatus::Completed);
    saveData_.ForceSave();
    // Both refreshes come after the change, so that they can pick up the Completed status.
    view_.Refresh();
    notifier_.Refresh();
}

} // namespace Kestrix::Achievement
