#pragma once

namespace Zoravel::Tutorial
{

// Fits the hole of a tutorial step's dark layer to that step's target. The world scene binds
// one per tutorial, under the ids "Start" (first run) and "Boost".
class ITutorialOverlayController
{
public:
    virtual ~ITutorialOverlayController() = default;
    // The fitting operation arrives with the tutorial steps that call it.
};

} // namespace Zoravel::Tutorial
