#pragma once

namespace Engine
{
class Runtime;
}

namespace Zoravel::Scenes
{

// Registers every scene of the game under its path and build index, the templates the scenes
// instantiate, the readers of the game's data assets and the sorting layers. Once per engine.
void RegisterGameContent(Engine::Runtime& runtime);

} // namespace Zoravel::Scenes
