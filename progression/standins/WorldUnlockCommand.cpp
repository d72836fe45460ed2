#include "progression/standins/WorldUnlockCommand.h"

#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"
#include "progression/worldunlock/WorldUnlockSignals.h"

#include <algorithm>

namespace Zoravel::Commands
{

WorldUnlockCommand::WorldUnlockCommand(Di::SignalBus& signals, Kestrix::SaveData::ISaveManager& saveManager)
    : signals_(signals), saveManager_(saveManager)
{
}

void WorldUnlockCommand::Initialize()
{
    subscription_ = signals_.Subscribe<WorldUnlockSignal>([this](const WorldUnlockSignal& signal)
                                                          { WorldUnlockSignalInvoke(signal); });
}

void WorldUnlockCommand::Dispose()
{
    signals_.Unsubscribe(subscription_);
}

void WorldUnlockCommand::WorldUnlockSignalInvoke(const WorldUnlockSignal& signal)
{
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    auto& unlocked = settings.UnlockedWorlds;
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
}

} // namespace Zoravel::Commands
