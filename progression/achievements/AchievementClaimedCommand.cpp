/*
 * Handles the claim signal from payment to redraw. The tracker decides whether the claim counts,
 * then the reward, the report, the new status and the forced save follow, and only then are
 * waiting achievements unlocked and the view and notifier refreshed.
 */
#include "progression/achievements/AchievementClaimedCommand.h"

#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/session/IPlayerSessionData.h"
#include "platform/di/SignalBus.h"
#include "progression/achievements/AchievementAnalytics.h"
#include "progression/achievements/AchievementData.h"
#include "progression/achievements/AchievementNotifier.h"
#include "progression/achievements/AchievementRequirementsProcessor.h"
#include "progression/achievements/AchievementRewarder.h"
#include "progression/achievements/AchievementState.h"
#include "progression/achievements/IAchievementTracker.h"
#include "progression/achievements/IAchievementView.h"

namespace Kestrix::Achievement
{

// The subscription comes last in the list, so the references are already bound when a signal can
// first reach Execute.
AchievementClaimedCommand::AchievementClaimedCommand(
    Di::SignalBus& signals, IAchievementTracker& tracker, IAchievementView& view,
    AchievementRewarder& rewarder, Analytics::IAnalyticsProvider& analytics,
    AchievementRequirementsProcessor& requirements,
    SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData, const AchievementSet& set,
    Zoravel::SessionData::IPlayerSessionData& session, Analytics::FacebookWrapper& social,
    AchievementNotifier& notifier)
    : tracker_(tracker), view_(view), rewarder_(rewarder), analytics_(analytics), requirements_(requirements),
      saveData_(saveData), set_(set), session_(session), social_(social), notifier_(notifier),
      subscription_(signals.Subscribe<Signal>([this](const Signal& signal) { Execute(signal); }))
{
}

void AchievementClaimedCommand::Execute(const Signal& signal)
{
    // The guard against double payment: a refused claim, such as a second one for the same
    // achievement, leaves before any reward or save.
    if (!tracker_.ClaimAchievement(signal.Achievement))
        return;
    rewarder_.ApplyReward(signal.Achievement);
    const AchievementDataBase* record = set_.GetAchievement(signal.Achievement);
    if (record == nullptr)
        return;
    SaveData::AchievementState& state = saveData_.Data();
    // Measured while the stamp still dates from completion; setting Claimed first would lose the
    // waiting time.
    Analytics::AnalyticsParameters parameters = TimedParameters("TimeToClaimInSeconds", *record, state);
    social_.LogAppEvent("AchievementClaimed");
    analytics_.LogEvent("AchievementClaimed", parameters);
    state.SetAchievementStatus(signal.Achievement, AchievementStatus::Claimed);
    // Follows both the reward and the status, so the written state already says Claimed.
    saveData_.ForceSave();
    // Needs the Claimed status above, since that is what satisfies the prerequisites of others. It
    // precedes the view's refresh so the rebuilt list includes what was just unlocked.
    requirements_.RefreshUnlockedAchievements();
    session_.SetAchievementClaimedOnCurrentVisit(true);
    view_.Refresh();
    notifier_.Refresh();
}

} // namespace Kestrix::Achievement
