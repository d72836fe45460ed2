#pragma once

namespace Zoravel::Tutorial
{

// What the world's start-up and the camera ask of the first-run tutorial.
class ITutorialManager
{
public:
    virtual ~ITutorialManager() = default;

    // Skips the tutorial when the current world is not the starting world.
    virtual void CheckWorld() = 0;
    // The tutorial is finished or skipped.
    virtual bool IsFinished() const = 0;
};

} // namespace Zoravel::Tutorial
