#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Zoravel::Tutorial
{

// The hole in a step's dark layer: its object carries the hole's image (the shape, drawn as
// nothing) and a mask, under which the dark layer, an InverseMask, is drawn only outside it.
class TutorialOverlay final : public Engine::Behaviour
{
public:
    // Shows the hole and places it at the world point with the size in its own units.
    void UpdateOverlay(Engine::Vector3 worldPosition, Engine::Vector2 sizeDelta);
    // The same from a point and a size in screen pixels, through the hole's canvas.
    void UpdateOverlayOnScreen(Engine::Vector3 screenPosition, Engine::Vector2 screenSize);
};

} // namespace Zoravel::Tutorial
