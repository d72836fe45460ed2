#pragma once

#include "core/data/ContainerType.h"
#include "core/data/WorldId.h"

namespace Kestrix::Achievement
{

// Stat signals that the board fires for the achievements to count; the achievement state
// updater takes them as AchievementStateUpdater::Signal::AnimalMerge and ::OpenContainer. They
// live here, below the achievements, because the board fires them.
struct AnimalMergeSignal
{
    Zoravel::Game::WorldId WorldId = Zoravel::Game::WorldId::World1;
    int Level = 0; // the merged animal's 1-based level
    int Amount = 0;
};

struct OpenContainerSignal
{
    Zoravel::Game::ContainerType Type = Zoravel::Game::ContainerType::Egg;
    int Amount = 0;
};

} // namespace Kestrix::Achievement
