#pragma once

#include "core/data/AccessoryIdFwd.h"
#include "core/data/BoostData.h"
#include "core/data/ContainerType.h"
#include "core/data/CurrencyType.h"
#include "core/data/DailyBonusData.h"
#include "core/data/WorldId.h"
#include "platform/runtime/Enum.h"

#include <cstdint>

namespace Kestrix::Achievement
{

// The nine stat signals that the board, the wallet and their neighbours fire for the achievements
// to count; the achievement state updater takes them as AchievementStateUpdater::Signal::
// AnimalMerge, ::OpenContainer, ::CurrencySpend and the rest. They live here, below the
// achievements, because the board fires them. Every one may fire with nobody listening.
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

struct AnimalPurchaseSignal
{
    Zoravel::Game::WorldId WorldId = Zoravel::Game::WorldId::World1;
    int Level = 0; // the bought animal's 1-based level - 1
    int Amount = 0;
};

struct ActiveAccessorySignal
{
    Zoravel::Game::WorldId WorldId = Zoravel::Game::WorldId::World1;
    Zoravel::Data::AccessoryId Id{};
    int Amount = 0; // +1 put on, -1 taken off
};

struct BoostsUsedSignal
{
    Kestrix::Data::BoostData Data;
};

struct DailyBonusSignal
{
    Kestrix::Data::DailyBonusType Type = Kestrix::Data::DailyBonusType::Hearts;
};

// The rewarded adverts the achievements count (WatchAdAchievementData::WatchAdType).
enum class WatchAdType
{
    UpgradeGiftBasket = 0,
    FreeCritter = 1,
    HeartsMultiplier = 2,
    WelcomeBackBonus = 3,
};
KX_ENUM(WatchAdType, "Kestrix.Data.Achievement.WatchAdAchievementData+WatchAdType", UpgradeGiftBasket, FreeCritter,
        HeartsMultiplier, WelcomeBackBonus)

struct AdRewardCountsSignal
{
    WatchAdType AdType = WatchAdType::UpgradeGiftBasket;
    int Amount = 0;
};

struct ButterfliesCaughtSignal
{
    int Amount = 0;
};

} // namespace Kestrix::Achievement
