#pragma once

#include "platform/di/Deps.h"

namespace Engine
{
class Application;
}

namespace Zoravel::Game
{

// Fixes the frame rate for the run: being an eager single of the project container, it is made
// once, when that container is built.
class Startup final
{
public:
    using Interfaces = Di::Implements<>;
    using Inject = Di::Deps<Engine::Application&>;

    static constexpr int TargetFrameRate = 60;

    explicit Startup(Engine::Application& application);
};

} // namespace Zoravel::Game
