/*
 * Starts the achievement services when the enabling signal arrives on the bus. The constructor
 * subscribes, and each signal is passed to Execute, which logs it and then either stops or runs
 * the start-up calls one after another.
 */
#include "progression/achievements/AchievementEnabledCommand.h"

#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "progression/achievements/AchievementNotifier.h"
#include "progression/achievements/AchievementRequirementsProcessor.h"
#include "progression/achievements/AchievementStateUpdater.h"
#include "progression/achievements/IAchievementTracker.h"
#include "progression/journal/ITabbedJournalView.h"

namespace Kestrix::Achievement
{

// The handler captures this, so the object has to stay at its address while the subscription
// lives.
AchievementEnabledCommand::AchievementEnabledCommand(
    Di::SignalBus& signals, IAchievementTracker& tracker, AchievementRequirementsProcessor& requirements,
    Zoravel::Views::ITabbedJournalView& journal, AchievementStateUpdater& updater,
    AchievementNotifier& notifier, SaveData::Record::ISaveManager<SaveData::AchievementState>&)
    : tracker_(tracker), requirements_(requirements), journal_(journal), updater_(updater),
      notifier_(notifier),
      subscription_(signals.Subscribe<Signal>([this](const Signal& signal) { Execute(signal); }))
{
}

void AchievementEnabledCommand::Execute(const Signal& signal)
{
    Engine::Debug::Log(Engine::Format("Achievements enabled: {0}", signal.IsEnabled));
    // A false signal is just logged; services that are already running are not stopped.
    if (!signal.IsEnabled)
        return;
    // No earlier run is remembered, so a further true signal repeats the five calls.
    updater_.Initialize();
    requirements_.RefreshUnlockedAchievements();
    tracker_.Initialize();
    journal_.SetAchievementToggleEnabled(true);
    notifier_.Refresh();
}

} // namespace Kestrix::Achievement
