/*
 * Carries out a world unlock in a fixed order when its signal arrives on the bus. The world first
 * goes into the saved settings, then the active strategy completes its part, and only after that
 * are the records saved and the analytics event sent, so both see the finished state. The popup
 * and the selector redraw come last. A second subscription turns price changes into a notification
 * count. Both handlers work between Initialize() and Dispose().
 */
#include "progression/worldunlock/WorldUnlockCommand.h"

#include "board/worlds/IWorldSelectorView.h"
#include "board/worlds/INewBiomePopup.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/save/NotificationsData.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Invariant.h"
#include "progression/worldunlock/ActiveWorldUnlockStrategy.h"
#include "progression/worldunlock/IWorldUnlockStrategy.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <algorithm>

namespace Zoravel::Commands
{

WorldUnlockCommand::WorldUnlockCommand(Di::SignalBus& signals, Kestrix::SaveData::ISaveManager& saveManager,
                                       Views::IWorldSelectorView& worldSelector,
                                       Views::INewBiomePopup& newBiomePopup,
                                       Kestrix::Analytics::IAnalyticsProvider& analytics,
                                       Kestrix::Data::NotificationsData& notifications,
                                       WorldUnlock::ActiveWorldUnlockStrategy& unlockStrategy,
                                       const Data::WorldSet& worldSet)
    : signals_(signals), saveManager_(saveManager), worldSelector_(worldSelector),
      newBiomePopup_(newBiomePopup), analytics_(analytics), notifications_(notifications),
      unlockStrategy_(unlockStrategy), worldSet_(worldSet)
{
}

void WorldUnlockCommand::Initialize()
{
    // The handlers capture this, so the command must stay alive while it is subscribed.
    unlockSubscription_ = signals_.Subscribe<WorldUnlockSignal>([this](const WorldUnlockSignal& signal)
                                                                { WorldUnlockSignalInvoke(signal); });
    gemCostSubscription_ =
        signals_.Subscribe<WorldGemCostChangedSignal>([this] { WorldGemCostChangedSignalInvoke(); });
}

void WorldUnlockCommand::Dispose()
{
    signals_.Unsubscribe(unlockSubscription_);
    signals_.Unsubscribe(gemCostSubscription_);
}

void WorldUnlockCommand::WorldUnlockSignalInvoke(const WorldUnlockSignal& signal)
{
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    auto& unlocked = settings.UnlockedWorlds;
    // The check comes before any write: a repeated signal would otherwise add a duplicate entry
    // and reset the level and coins the player has earned.
    if (std::find(unlocked.begin(), unlocked.end(), signal.WorldId) != unlocked.end())
    {
        Engine::Debug::LogError(Engine::Format("{0} already unlocked", Engine::EnumToString(signal.WorldId)));
        return;
    }
    unlocked.push_back(signal.WorldId);
    // Plain assignment overwrites values left from before, so a stored level of 9 becomes 1.
    settings.ExperienceLevel[signal.WorldId] = 1;
    settings.MaxUnlockLevel[signal.WorldId] = 0;
    settings.CoinBalance[signal.WorldId] = 0.0f;
    // The strategy runs after the world is recorded, so it can already treat it as unlocked when
    // it looks for worlds that depend on it. Without an active strategy the unlock still goes
    // through, with a warning.
    if (WorldUnlock::IWorldUnlockStrategy* strategy = unlockStrategy_.Get())
        strategy->CompleteUnlock(signal);
    else
        Engine::Debug::LogWarning("A world unlocked before any unlock strategy was active");
    saveManager_.ForceSave();
    LogUnlock(signal);

    const Data::WorldData* world = worldSet_.GetData(signal.WorldId);
    // A world the set lacks counts as a normal world, so its popup can still show.
    const bool isEvent = world != nullptr && world->IsEvent;
    // The comparison is strict: progress 5 is still the tutorial, 6 is past it.
    if (signal.ShowNewBiomePopup && saveManager_.PlayerData().TutorialProgress > FirstRunTutorialSteps &&
        !isEvent)
        newBiomePopup_.ShowUnlock(signal.WorldId);
    worldSelector_.Refresh();
}

void WorldUnlockCommand::WorldGemCostChangedSignalInvoke()
{
    // Sets the count to 1 instead of raising it, so repeated price changes leave a single mark.
    notifications_.SetCount(Kestrix::Data::NotificationType::NewWorldGemCost, 1);
}

void WorldUnlockCommand::LogUnlock(const WorldUnlockSignal& signal)
{
    const Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    // MergePoints is the saved total at this moment, not the signal's target. The two play times
    // come from different records, the settings and the player data. Tests read the parameters by
    // position, so their order matters.
    analytics_.LogEvent(
        "WorldUnlocked",
        {{"GameTimeSec", Engine::Invariant::ToString(settings.TotalPlayTimeSeconds)},
         {"TarnwickTimeSec", Engine::Invariant::ToString(saveManager_.PlayerData().TotalPlayTimeSeconds)},
         {"MergePoints", Engine::Invariant::ToString(settings.MergePoints)},
         {"WorldId", Engine::EnumToString(signal.WorldId)},
         {"Reason", Engine::EnumToString(signal.Reason)},
         {"WorldUnlockStrategy", Engine::EnumToString(settings.WorldUnlockStrategy)}});
}

} // namespace Zoravel::Commands
