/*
 * Declares a command that waits on the signal bus for its own nested Signal and then starts the
 * services it refers to. Inject lists the dependencies in the order of the constructor's
 * parameters, so the two must be changed together.
 */
#pragma once

#include "core/save/record/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::SaveData
{
class AchievementState;
}

namespace Zoravel::Views
{
class ITabbedJournalView;
}

namespace Kestrix::Achievement
{

class AchievementNotifier;
class AchievementRequirementsProcessor;
class AchievementStateUpdater;
class IAchievementTracker;

// Switches the feature on for the scene: counting, the unlocks, the tracker, the journal's tab
// and the red dot, in that order.
class AchievementEnabledCommand
{
public:
    // A signal made without a value is false and starts nothing.
    struct Signal
    {
        bool IsEnabled = false;
    };

    using Inject =
        Di::Deps<Di::SignalBus&, IAchievementTracker&, AchievementRequirementsProcessor&,
                 Zoravel::Views::ITabbedJournalView&, AchievementStateUpdater&, AchievementNotifier&,
                 SaveData::Record::ISaveManager<SaveData::AchievementState>&>;

    // The services are kept by reference, so they must outlive the command.
    AchievementEnabledCommand(Di::SignalBus& signals, IAchievementTracker& tracker,
                              AchievementRequirementsProcessor& requirements,
                              Zoravel::Views::ITabbedJournalView& journal, AchievementStateUpdater& updater,
                              AchievementNotifier& notifier,
                              SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData);

    // Public, so it can also be called directly, without the bus.
    void Execute(const Signal& signal);

private:
    IAchievementTracker& tracker_;
    AchievementRequirementsProcessor& requirements_;
    Zoravel::Views::ITabbedJournalView& journal_;
    AchievementStateUpdater& updater_;
    AchievementNotifier& notifier_;
    // Declared last, so the references above are bound before a signal can reach Execute, and it
    // is destroyed before them.
    Engine::ScopedConnection subscription_;
};

} // namespace Kestrix::Achievement
