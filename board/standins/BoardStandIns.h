#pragma once

#include "board/butterflies/IButterflyBonusData.h"
#include "board/grid/ITileClickHandler.h"
#include "platform/di/Deps.h"

namespace Di
{
class Container;
}

namespace Engine
{
class Runtime;
}

namespace Zoravel::Game
{
class ISnapGrid;
}

// The least implementations of what the board calls on but later features build: the gem
// shop, the butterfly frenzy and the free-platform advert button. Each goes once its feature
// lands.
namespace Zoravel::Game::StandIns
{

// The frenzy never runs, so a tap on a bundle earns no bonus share.
class SpawnButterflyTapHandlerStandIn final : public Game::ITileClickHandler
{
public:
    void HandleClick(AnimalTile&) override {}
};

// The frenzy never runs.
class ButterflyBonusDataStandIn final : public IButterflyBonusData
{
public:
    bool IsBonusActive() const override { return false; }
};

// Binds the stand-ins above whose contracts the world scene binds once, without an id: the
// frenzy's data. The tile-click
// handlers are bound where the scene's lists are.
void Install(Di::Container& container);

} // namespace Zoravel::Game::StandIns
