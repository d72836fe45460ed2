#pragma once

#include "board/celebrations/INewAnimalCelebration.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/economy/IExperienceTracker.h"
#include "board/grid/IExperienceLevelDisplay.h"
#include "board/grid/ITileClickHandler.h"
#include "platform/di/Deps.h"
#include "platform/engine/Event.h"

namespace Di
{
class Container;
}

namespace Zoravel::Game
{
class ISnapGrid;
}

// The least implementations of what the board calls on but later features build: the wallet,
// experience, the gift opening, the new-animal celebration and the HUD's level display. Each goes
// once its feature lands.
namespace Zoravel::Game::StandIns
{

// Changes no balance.
class CurrencyTrackerStandIn final : public ICurrencyTracker
{
public:
    Engine::Sink<> OnBalanceUpdated() override { return balanceUpdated_; }
    void RewardGems(std::int64_t, GemRewardReason) override {}
    void AddCoins(float) override {}
    void AddMergePoints(std::int64_t) override {}
    std::int64_t GemBalance() override { return 0; }

private:
    Engine::Event<> balanceUpdated_;
};

// Level 1 for good; points are not kept.
class ExperienceTrackerStandIn final : public IExperienceTracker
{
public:
    int CurrentLevel() const override { return 1; }
    int ExperiencePoints() const override { return 0; }
    int ExtendedLevel() const override { return 0; }
    bool ExtendedLevelsAvailable() const override { return false; }
    int GetXpForNextLevel(int) const override { return 0; }
    void AddExperiencePoints(int) override {}
    void AddFreePlatform() override {}
    Engine::Sink<int> OnLevelUp() override { return levelUp_; }
    Engine::Sink<int, int> OnExperiencePointsAdded() override { return pointsAdded_; }
    Engine::Sink<int, int> OnFreePlatformAdded() override { return freePlatform_; }
    Engine::Sink<> OnUpdatePlatforms() override { return updatePlatforms_; }

private:
    Engine::Event<int> levelUp_;
    Engine::Event<int, int> pointsAdded_;
    Engine::Event<int, int> freePlatform_;
    Engine::Event<> updatePlatforms_;
};

// Opens a gift or a special delivery as the animal of its own level, so the tile never stays
// wrapped; the gift rules choose the level once they land.
class GiftClickHandlerStandIn final : public Game::ITileClickHandler
{
public:
    using Inject = Di::Deps<Game::ISnapGrid&>;
    explicit GiftClickHandlerStandIn(Game::ISnapGrid& board) : board_(board) {}
    void HandleClick(AnimalTile& tile) override;

private:
    Game::ISnapGrid& board_;
};

// Shows nothing.
class NewAnimalCelebrationStandIn final : public INewAnimalCelebration
{
public:
    void Show(const Data::AnimalData&) override {}
};

// A fixed point above the board.
class ExperienceLevelDisplayStandIn final : public IExperienceLevelDisplay
{
public:
    Engine::Vector3 ExperienceLevelPosition() const override { return {0.0f, 1200.0f, 0.0f}; }
};

// Binds every stand-in above (the gift handler into the tile-click list).
void Install(Di::Container& container);

} // namespace Zoravel::Game::StandIns
