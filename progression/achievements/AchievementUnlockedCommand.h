#pragma once

#include "platform/di/Deps.h"
#include "platform/engine/Event.h"
#include "progression/achievements/AchievementId.h"

#include <vector>

namespace Di
{
class SignalBus;
}

namespace Kestrix::Analytics
{
class IAnalyticsProvider;
}

namespace Kestrix::Achievement
{

class AchievementSet;
class IAchievementTracker;

// Hands newly unlocked achievements to the tracker and reports the one-off ones as active (the
// quests are reported when a refresh draws them).
class AchievementUnlockedCommand
{
public:
    struct Signal
    {
        std::vector<AchievementId> UnlockedAchievements;
    };

    using Inject =
        Di::Deps<Di::SignalBus&, IAchievementTracker&, const AchievementSet&, Analytics::IAnalyticsProvider&>;

    AchievementUnlockedCommand(Di::SignalBus& signals, IAchievementTracker& tracker,
                               const AchievementSet& set, Analytics::IAnalyticsProvider& analytics);

    void Execute(const Signal& signal);

private:
    IAchievementTracker& tracker_;
    const AchievementSet& set_;
    Analytics::IAnalyticsProvider& analytics_;
    Engine::ScopedConnection subscription_;
};

} // namespace Kestrix::Achievement
