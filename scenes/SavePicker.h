#pragma once

namespace Engine
{
class GameObject;
}

namespace Zoravel::Scenes
{

// The save picker of a scene under its camera canvas, hidden until a cloud fetch opens it: a
// title, the list its rows go into, and the continue button, which waits for a choice.
void BuildSavePicker(Engine::GameObject& cameraCanvas);

} // namespace Zoravel::Scenes
