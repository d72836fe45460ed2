#pragma once

#include "board/tutorial/ITutorialOverlayController.h"

// The least implementations of what the board calls on but later features build: the tutorial
// overlays. Each goes once its feature lands.
namespace Zoravel::Game::StandIns
{

// The first-run tutorial's overlay; no step shows one yet.
class TutorialOverlayControllerStandIn final : public Tutorial::ITutorialOverlayController
{
};

// The boost tutorial's overlay; no step shows one yet.
class BoostTutorialOverlayControllerStandIn final : public Tutorial::ITutorialOverlayController
{
};

} // namespace Zoravel::Game::StandIns
