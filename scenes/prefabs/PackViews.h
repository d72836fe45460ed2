#pragma once

namespace Engine
{
class GameObject;
class Resources;
} // namespace Engine

namespace Kestrix::Views
{
class StarterPackView;
}

namespace Zoravel::Scenes
{

// The starter and explorer offers' pack screen under the camera canvas, inactive until shown.
Kestrix::Views::StarterPackView& BuildStarterPackView(Engine::GameObject& cameraCanvas);
// The pack screen (the special offers make theirs from it) and its content cell.
void RegisterPackTemplates(Engine::Resources& resources);

} // namespace Zoravel::Scenes
