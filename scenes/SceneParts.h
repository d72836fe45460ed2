#pragma once

#include <string>

namespace Engine
{
class GameObject;
class Scene;
namespace UI
{
class Button;
class Canvas;
class Image;
class Text;
} // namespace UI
} // namespace Engine

// Small builders the scene files share.
namespace Zoravel::Scenes
{

// A root object with a canvas that fills the screen.
Engine::UI::Canvas& AddCanvas(Engine::Scene& scene, std::string name, int sortingOrder = 0);
// A child rectangle stretched over its parent.
Engine::GameObject& AddPanel(Engine::GameObject& parent, std::string name);
Engine::UI::Image& AddImage(Engine::GameObject& parent, std::string name, const std::string& spriteId = {});
Engine::UI::Text& AddText(Engine::GameObject& parent, std::string name, const std::string& text = {});
// A button with an image and a caption text as its first child.
Engine::UI::Button& AddButton(Engine::GameObject& parent, std::string name, const std::string& caption = {});

} // namespace Zoravel::Scenes
