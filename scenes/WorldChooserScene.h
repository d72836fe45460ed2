#pragma once

namespace Engine
{
class Scene;
}

namespace Zoravel::Scenes
{

// "Scenes/WorldChooser": the privacy agreement, the starting-world screen and the world
// selector, with the scene container that the start-up installers fill.
void BuildWorldChooserScene(Engine::Scene& scene);

} // namespace Zoravel::Scenes
