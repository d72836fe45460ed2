#pragma once

#include "core/save/PlayerData.h"

namespace Kestrix::Testing
{

// A world record past the first-run tutorial (finished, no step on screen), for play tests that
// are not about the tutorial: a fresh run that loads it starts with the spawner running.
inline void FinishTutorial(SaveData::IPlayerData& world)
{
    world.TutorialProgress = 6;
    world.TutorialActive = false;
}

inline SaveData::PlayerData FinishedTutorialSave()
{
    SaveData::PlayerData world;
    FinishTutorial(world);
    return world;
}

} // namespace Kestrix::Testing
