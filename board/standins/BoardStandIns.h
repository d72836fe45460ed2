#pragma once

#include "board/butterflies/IButterflyBonusData.h"
#include "board/grid/ITileClickHandler.h"
#include "board/tutorial/ITutorialOverlayController.h"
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
// shop, the butterfly frenzy, the free-platform advert button and the tutorial
// overlays. Each goes once its feature lands.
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

// The first-run tutorial's overlay; no step shows one yet.
class TutorialOverlayControllerStandIn final : public Tutorial::ITutorialOverlayController
{
};

// The boost tutorial's overlay; no step shows one yet.
class BoostTutorialOverlayControllerStandIn final : public Tutorial::ITutorialOverlayController
{
};

// Binds the stand-ins above whose contracts the world scene binds once, without an id: the
// frenzy's data. The tile-click
// handlers and the overlays are bound where the scene's lists and ids are.
void Install(Di::Container& container);

} // namespace Zoravel::Game::StandIns
