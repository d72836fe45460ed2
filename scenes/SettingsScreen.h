#pragma once

namespace Engine
{
class GameObject;
}

namespace Zoravel::Scenes
{

// The settings screen under the camera canvas, hidden until it is queued: its switches, the
// version and last cloud save lines, its buttons and the three follow buttons with their gift
// badges.
void BuildSettingsView(Engine::GameObject& cameraCanvas);

} // namespace Zoravel::Scenes
