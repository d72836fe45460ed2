#pragma once

namespace Engine
{
class Scene;
}

namespace Zoravel::Scenes
{

// The scene at build index 0: a canvas with the loading bar and the loading screen. It has no
// container.
void BuildLoadingScene(Engine::Scene& scene);

} // namespace Zoravel::Scenes
