/*
 * Reacts to a period's refresh: the constructor subscribes Execute to Signal, and each signal
 * refreshes the view and the notifier, then walks the set and logs one "AchievementActive" event
 * for each record of that period that is Unlocked or Completed. The save data is read and left
 * unchanged.
 */
#include "progression/achievements/AchievementRefreshedCommand.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "platform/di/SignalBus.h"
#include "progression/achievements/AchievementAnalytics.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementNotifier.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/IAchievementView.h"

namespace Kestrix::Achievement
{

AchievementRefreshedCommand::AchievementRefreshedCommand(
    Di::SignalBus& signals, IAchievementView& view, Analytics::IAnalyticsProvider& analytics,
    SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData, const AchievementSet& set,
    AchievementNotifier& notifier)
    : view_(view), analytics_(analytics), saveData_(saveData), set_(set), notifier_(notifier),
      subscription_(signals.Subscribe<Signal>([this](const Signal& signal) { Execute(signal); }))
{
}

void AchievementRefreshedCommand::Execute(const Signal& signal)
{
    view_.Refresh();
    notifier_.Refresh();
    const SaveData::AchievementState& state = saveData_.Data();
    for (const auto& record : set_.Achievements)
    {
        if (record->Refresh != signal.Refresh)
            continue;
        // A record without a stored status comes back as Locked, so it is passed over here just as
        // a Claimed one is. Only Completed, which still waits to be claimed, counts as active
        // beside Unlocked.
        const AchievementStatus status = state.GetAchievementStatus(record->AchievementId);
        if (status == AchievementStatus::Unlocked || status == AchievementStatus::Completed)
            analytics_.LogEvent("AchievementActive", ActiveParameters(signal.Refresh, *record));
    }
}

} // namespace Kestrix::Achievement
