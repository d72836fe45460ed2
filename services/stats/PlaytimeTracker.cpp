/*
 * Adds a fixed five seconds to both play times on each tick of a looping timer and requests a save
 * of both records.
 */
#include "services/stats/PlaytimeTracker.h"

#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "platform/timer/TimerManager.h"

namespace Zoravel::Game
{

void PlaytimeTracker::Initialize()
{
    timer_ = timers_.Register(static_cast<float>(IntervalSeconds), [this] { AddPlayTime(); }, {.looped = true});
}

void PlaytimeTracker::AddPlayTime()
{
    // Time since the last tick is not counted: 12 seconds add 10.
    saveManager_.Settings().TotalPlayTimeSeconds += IntervalSeconds;
    saveManager_.PlayerData().TotalPlayTimeSeconds += IntervalSeconds;
    saveManager_.RequestSave();
    saveManager_.RequestSaveSettings();
}

} // namespace Zoravel::Game
