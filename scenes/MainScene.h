#pragma once

namespace Engine
{
class Scene;
}

namespace Zoravel::Scenes
{

inline constexpr int MainSceneBuildIndex = 2;

// "Scenes/Main", the world scene: camera, sounds, sprite manager, canvases with the shared
// overlay and the popup, and the scene container that the world installers fill.
void BuildMainScene(Engine::Scene& scene);

} // namespace Zoravel::Scenes
