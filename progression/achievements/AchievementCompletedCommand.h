/*
 * Declares the command that reacts to a completion signal. It subscribes on construction and then
 * acts on the shared save data, analytics, view and notifier, which it holds by reference.
 */
#pragma once

#include "core/save/record/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "progression/achievements/AchievementId.h"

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

// An achievement reached its target: reported, marked Completed and written at once.
class AchievementCompletedCommand
{
public:
    // Names the finished achievement by id only, so Execute must find the record itself and copes
    // with an unknown id.
    struct Signal
    {
        AchievementId Achievement{};
    };

    using Inject = Di::Deps<Di::SignalBus&, IAchievementView&, Analytics::IAnalyticsProvider&,
                            SaveData::Record::ISaveManager<SaveData::AchievementState>&,
                            const AchievementSet&, AchievementNotifier&>;

    AchievementCompletedCommand(Di::SignalBus& signals, IAchievementView& view,
                                Analytics::IAnalyticsProvider& analytics,
                                SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData,
                                const AchievementSet& set, AchievementNotifier& notifier);

    void Execute(const Signal& signal);

private:
    IAchievementView& view_;
    Analytics::IAnalyticsProvider& analytics_;
    SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData_;
    const AchievementSet& set_;
    AchievementNotifier& notifier_;
    // Declared last so that it connects after the references are bound and disconnects before they
    // go. The handler captures this, so the command must not be moved.
    Engine::ScopedConnection subscription_;
};

} // namespace Kestrix::Achievement
