#pragma once

#include "platform/di/Deps.h"

#include <string>

namespace Engine
{
class Runtime;
}

namespace Kestrix::Util
{

// The square picture of the screen that the share card sends: the vertically centred square of
// the screen's width, rendered by the main camera and written as PNG to the temporary cache.
class ScreenShot
{
public:
    using Inject = Di::Deps<Engine::Runtime&>;

    explicit ScreenShot(Engine::Runtime& runtime) : runtime_(runtime) {}

    // The written file's path. Fails (std::logic_error) without a main camera.
    std::string TakeScreenshot();
    // "<temporary cache>/screen_<w>x<h>_<local time yyyy-MM-dd_HH-mm-ss>.png"
    static std::string ScreenShotName(const Engine::Runtime& runtime, int width, int height);

private:
    Engine::Runtime& runtime_;
};

} // namespace Kestrix::Util
