/*
 * Sets the application's target frame rate to 60 while being constructed.
 */
#include "composition/startup/Startup.h"

#include "platform/engine/Application.h"

namespace Zoravel::Game
{

Startup::Startup(Engine::Application& application)
{
    application.SetTargetFrameRate(TargetFrameRate);
}

} // namespace Zoravel::Game
