#pragma once

namespace Engine
{
class GameObject;
}

namespace Zoravel::Tutorial
{

// Fits the hole of a tutorial step's dark layer to that step's target. The world scene binds
// one per tutorial, under the ids "Start" (first run) and "Boost".
class ITutorialOverlayController
{
public:
    virtual ~ITutorialOverlayController() = default;
    // Fits the hole of the step object to the target of step index; a step object without a
    // hole, or a target that cannot be found, leaves the dark layer as it is.
    virtual void ApplyOverlay(Engine::GameObject& tutorialObject, int index) = 0;
};

} // namespace Zoravel::Tutorial
