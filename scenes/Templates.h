#pragma once

namespace Engine
{
class Resources;
}

namespace Zoravel::Scenes
{

// Registers the templates the scenes and factories instantiate, by their resource paths.
void RegisterTemplates(Engine::Resources& resources);

} // namespace Zoravel::Scenes
