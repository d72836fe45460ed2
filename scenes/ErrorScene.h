#pragma once

namespace Engine
{
class Scene;
}

namespace Zoravel::Scenes
{

// The scene "Error": the fatal-error screen with its one button, the support mail.
void BuildErrorScene(Engine::Scene& scene);

} // namespace Zoravel::Scenes
