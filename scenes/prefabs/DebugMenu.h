#pragma once

namespace Engine
{
class GameObject;
class Resources;
} // namespace Engine

namespace Zoravel::Scenes
{

// The developer menu (builds with developer tools): a grid of item buttons over the screen and
// the console below them, hidden until the developer key opens it.
void BuildDebugMenu(Engine::GameObject& cameraCanvas);
void RegisterDebugMenuTemplates(Engine::Resources& resources);

} // namespace Zoravel::Scenes
