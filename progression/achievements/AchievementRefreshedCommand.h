/*
 * Declares a command driven by a signal: constructing it is enough to start listening, and Execute
 * does the work for the period the signal names. Its collaborators are held by reference, so they
 * must outlive it.
 */
#pragma once

#include "core/save/record/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "progression/achievements/AchievementEnums.h"

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::SaveData
{
class AchievementState;
}

namespace Kestrix::Achievement
{

class AchievementNotifier;
class AchievementSet;
class IAchievementView;

// After a period's quests rolled over: the list, the red dot, and each quest of the period now
// active or waiting to be claimed reported as active.
class AchievementRefreshedCommand
{
public:
    struct Signal
    {
        // Matched against each record's own Refresh; a signal sent without setting it means Daily.
        AchievementRefresh Refresh = AchievementRefresh::Daily;
    };

    using Inject = Di::Deps<Di::SignalBus&, IAchievementView&, Analytics::IAnalyticsProvider&,
                            SaveData::Record::ISaveManager<SaveData::AchievementState>&,
                            const AchievementSet&, AchievementNotifier&>;

    AchievementRefreshedCommand(Di::SignalBus& signals, IAchievementView& view,
                                Analytics::IAnalyticsProvider& analytics,
                                SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData,
                                const AchievementSet& set, AchievementNotifier& notifier);

    // Nothing remembers what was already reported, so a second call for the same period logs the
    // same events again.
    void Execute(const Signal& signal);

private:
    IAchievementView& view_;
    Analytics::IAnalyticsProvider& analytics_;
    SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData_;
    const AchievementSet& set_;
    AchievementNotifier& notifier_;
    // Its lambda captures this, so the command must stay at one address while subscribed. Declared
    // last, it is set up after the references Execute uses.
    Engine::ScopedConnection subscription_;
};

} // namespace Kestrix::Achievement
