#pragma once

namespace Engine
{
class Runtime;
}

namespace Zoravel::Scenes
{

// The build index of the scene "Error", after the loading scene, the world chooser and the world.
inline constexpr int ErrorSceneBuildIndex = 3;

// Registers the templates of the shared dialogs, the generic side tab, the feed's items and the
// save picker's row, the scene "Error" and the reader of the support settings. Once per engine.
void RegisterViewContent(Engine::Runtime& runtime);

} // namespace Zoravel::Scenes
