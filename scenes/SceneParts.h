#pragma once

#include <string>

namespace Kestrix::Views
{
class AudioClips;
class SharedOverlayView;
} // namespace Kestrix::Views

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

// A root object with a canvas that fills the screen, laid out for a 1080 x 1920 screen.
Engine::UI::Canvas& NewCanvas(Engine::Scene& scene, std::string name, int sortingOrder = 0);
// A child rectangle stretched over its parent.
Engine::GameObject& NewPanel(Engine::GameObject& parent, std::string name);
Engine::UI::Image& NewImage(Engine::GameObject& parent, std::string name, const std::string& spriteId = {});
Engine::UI::Text& NewText(Engine::GameObject& parent, std::string name, const std::string& text = {});
// A button with an image and a caption text as its first child.
Engine::UI::Button& NewButton(Engine::GameObject& parent, std::string name, const std::string& caption = {});

// The layer the display queue shows behind its views, hidden until one opens: the board ignores
// every press while it shows.
Kestrix::Views::SharedOverlayView& NewSharedOverlayView(Engine::GameObject& canvas);

// The scene's sound sources: music, effects and three merge sounds, each on its own object.
Kestrix::Views::AudioClips& NewAudioClips(Engine::Scene& scene);

} // namespace Zoravel::Scenes
