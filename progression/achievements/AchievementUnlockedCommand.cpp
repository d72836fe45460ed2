/*
 * Reacts to the unlock signal in two steps: the tracker takes over the whole list first, then the
 * one-off achievements in it are logged to analytics.
 */
#include "progression/achievements/AchievementUnlockedCommand.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "platform/di/SignalBus.h"
#include "progression/achievements/AchievementAnalytics.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/IAchievementTracker.h"

namespace Kestrix::Achievement
{

// The subscription is the last member, so the references its callback uses are set before a signal
// can arrive, and it is the first to be destroyed.
AchievementUnlockedCommand::AchievementUnlockedCommand(Di::SignalBus& signals, IAchievementTracker& tracker,
                                                       const AchievementSet& set,
                                                       Analytics::IAnalyticsProvider& analytics)
    : tracker_(tracker), set_(set), analytics_(analytics),
      subscription_(signals.Subscribe<Signal>([this](const Signal& signal) { Execute(signal); }))
{
}

void AchievementUnlockedCommand::Execute(const Signal& signal)
{
    tracker_.ProcessUnlockedAchievements(signal.UnlockedAchievements);
    for (AchievementId id : signal.UnlockedAchievements)
    {
        // An id without a record in the set is skipped for analytics, though the tracker has still
        // received it.
        const AchievementDataBase* record = set_.GetAchievement(id);
        if (record != nullptr && record->Refresh == AchievementRefresh::Never)
            analytics_.LogEvent("AchievementActive", ActiveParameters(AchievementRefresh::Never, *record));
    }
}

} // namespace Kestrix::Achievement
