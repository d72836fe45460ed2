/*
 * Turns a WorldUnlockSignal from the bus into a saved unlock. Initialize puts the handler on the
 * bus and Dispose takes it off. The handler changes the settings in memory, saves them, and turns
 * to the views last, so the popup and the selector work from records that already hold the world.
 */
#include "progression/standins/WorldUnlockCommand.h"

#include "board/worlds/INewBiomePopup.h"
#include "board/worlds/IWorldSelectorView.h"
#include "core/data/worlds/WorldSet.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "board/worldunlock/WorldUnlockSignals.h"

#include <algorithm>

namespace Zoravel::Commands
{

WorldUnlockCommand::WorldUnlockCommand(Di::SignalBus& signals, Kestrix::SaveData::ISaveManager& saveManager,
                                       Views::IWorldSelectorView& worldSelector, Views::INewBiomePopup& newBiomePopup,
                                       const Data::WorldSet& worlds)
    : signals_(signals), saveManager_(saveManager), worldSelector_(worldSelector), newBiomePopup_(newBiomePopup),
      worlds_(worlds)
{
}

void WorldUnlockCommand::Initialize()
{
    subscription_ = signals_.Subscribe<WorldUnlockSignal>([this](const WorldUnlockSignal& signal)
                                                          { WorldUnlockSignalInvoke(signal); });
}

void WorldUnlockCommand::Dispose()
{
    // The handler captures this, so it must not stay on the bus once the command is gone.
    signals_.Unsubscribe(subscription_);
}

void WorldUnlockCommand::WorldUnlockSignalInvoke(const WorldUnlockSignal& signal)
{
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    auto& unlocked = settings.UnlockedWorlds;
    // A repeat would add a second entry and set the level and coins the player has earned back to
    // their starting values.
    if (std::find(unlocked.begin(), unlocked.end(), signal.WorldId) != unlocked.end())
    {
        Engine::Debug::LogError(Engine::Format("{0} already unlocked", Engine::EnumToString(signal.WorldId)));
        return;
    }
    unlocked.push_back(signal.WorldId);
    settings.ExperienceLevel[signal.WorldId] = 1;
    settings.MaxUnlockLevel[signal.WorldId] = 0;
    settings.CoinBalance[signal.WorldId] = 0.0f;
    saveManager_.ForceSave();
    const Data::WorldData* world = worlds_.GetData(signal.WorldId);
    // A world without data counts as an ordinary one, so it can still be celebrated.
    const bool isEvent = world != nullptr && world->IsEvent;
    // Progress 5 still shows no popup; 6 is the first value that does.
    if (signal.ShowNewBiomePopup && saveManager_.PlayerData().TutorialProgress > 5 && !isEvent)
        newBiomePopup_.ShowUnlock(signal.WorldId);
    worldSelector_.Refresh();
}

} // namespace Zoravel::Commands
