/*
 * Declares the command that answers a claim signal. It subscribes itself on construction and works
 * through references to the tracker, rewarder, save data, view and other services. It keeps no
 * claim state of its own, so repeated claims are judged by the tracker.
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
class FacebookWrapper;
class IAnalyticsProvider;
} // namespace Kestrix::Analytics

namespace Kestrix::SaveData
{
class AchievementState;
}

namespace Zoravel::SessionData
{
class IPlayerSessionData;
}

namespace Kestrix::Achievement
{

class AchievementNotifier;
class AchievementRequirementsProcessor;
class AchievementRewarder;
class AchievementSet;
class IAchievementTracker;
class IAchievementView;

// The player claims a completed achievement: it is paid, reported, marked Claimed and written at
// once, and what waited for it unlocks.
class AchievementClaimedCommand
{
public:
    // Fired on the signal bus to request a claim. It carries only the id; whether the claim is
    // allowed is decided in Execute.
    struct Signal
    {
        AchievementId Achievement{};
    };

    using Inject = Di::Deps<Di::SignalBus&, IAchievementTracker&, IAchievementView&, AchievementRewarder&,
                            Analytics::IAnalyticsProvider&, AchievementRequirementsProcessor&,
                            SaveData::Record::ISaveManager<SaveData::AchievementState>&,
                            const AchievementSet&, Zoravel::SessionData::IPlayerSessionData&,
                            Analytics::FacebookWrapper&, AchievementNotifier&>;

    // The parameters follow the order of the Inject list, so change both together. The services
    // are kept by reference and must outlive the command.
    AchievementClaimedCommand(Di::SignalBus& signals, IAchievementTracker& tracker, IAchievementView& view,
                              AchievementRewarder& rewarder, Analytics::IAnalyticsProvider& analytics,
                              AchievementRequirementsProcessor& requirements,
                              SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData,
                              const AchievementSet& set, Zoravel::SessionData::IPlayerSessionData& session,
                              Analytics::FacebookWrapper& social, AchievementNotifier& notifier);

    // The subscription calls this for each signal. A claim that the tracker refuses changes
    // nothing else here.
    void Execute(const Signal& signal);

private:
    IAchievementTracker& tracker_;
    IAchievementView& view_;
    AchievementRewarder& rewarder_;
    Analytics::IAnalyticsProvider& analytics_;
    AchievementRequirementsProcessor& requirements_;
    SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData_;
    const AchievementSet& set_;
    Zoravel::SessionData::IPlayerSessionData& session_;
    Analytics::FacebookWrapper& social_;
    AchievementNotifier& notifier_;
    // The handler captures this, so the command must stay at one address. Being declared last, the
    // connection is also destroyed first, and no signal can arrive while the other members go
    // away.
    Engine::ScopedConnection subscription_;
};

} // namespace Kestrix::Achievement
