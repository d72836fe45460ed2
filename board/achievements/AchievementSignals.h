#pragma once

#include "core/data/ContainerType.h"
#include "core/data/CurrencyType.h"
#include "core/data/WorldId.h"

#include <cstdint>

namespace Kestrix::Achievement
{

// Stat signals that the board and the wallet fire for the achievements to count; the achievement
// state updater takes them as AchievementStateUpdater::Signal::AnimalMerge, ::OpenContainer and
// ::CurrencySpend. They live here, below the achievements, because the board fires them.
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

// Declared project-wide: the wallet of every scene fires it.
struct CurrencySpendSignal
{
    Kestrix::Data::CurrencyType Type = Kestrix::Data::CurrencyType::Gems;
    std::int64_t Amount = 0; // the positive amount spent

    bool operator==(const CurrencySpendSignal&) const = default;
};

} // namespace Kestrix::Achievement
