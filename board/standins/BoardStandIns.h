#pragma once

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

// The least implementations of what the board calls on but later features build: the gift
// opening, the gem shop, the free-platform advert button and the tutorial
// overlays. Each goes once its feature lands.
namespace Zoravel::Game::StandIns
{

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

// The first-run tutorial's overlay; no step shows one yet.
class TutorialOverlayControllerStandIn final : public Tutorial::ITutorialOverlayController
{
};

// The boost tutorial's overlay; no step shows one yet.
class BoostTutorialOverlayControllerStandIn final : public Tutorial::ITutorialOverlayController
{
};

} // namespace Zoravel::Game::StandIns
