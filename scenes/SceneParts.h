#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"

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
class RectTransform;
class Text;
} // namespace UI
} // namespace Engine

// Small builders the scene and template files share, in one vocabulary: `New...` makes an object
// (in the scene or under a parent) and returns it or the part it was made for; `Add...` puts a
// part on an object the caller already has. Sprites are named by id; the front end draws them.
namespace Zoravel::Views
{
class WorldSelectorView;
}

namespace Zoravel::Scenes
{

// A root object with a canvas that fills the screen, laid out for a 1080 x 1920 screen.
Engine::UI::Canvas& NewCanvas(Engine::Scene& scene, std::string name, int sortingOrder = 0);
// A child rectangle stretched over its parent.
Engine::GameObject& NewPanel(Engine::GameObject& parent, std::string name);
// A child rectangle spanning two anchor points of its parent.
Engine::UI::RectTransform& NewArea(Engine::GameObject& parent, std::string name, Engine::Vector2 anchorMin,
                                   Engine::Vector2 anchorMax);
// A child rectangle of the size, centred at the position.
Engine::UI::RectTransform& NewRect(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                                   Engine::Vector2 size);
// A child button with its background and, given a caption token, a caption child ("Text").
Engine::UI::Button& NewButton(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                              Engine::Vector2 size, const std::string& spriteId,
                              const std::string& captionToken = {});

// The scene's wiring: each click runs the action on the target while the target lives. The
// listener lives as long as the button, so no connection is kept.
template <class Target, class Action>
void OnClickWhileAlive(Engine::UI::Button& button, Target& target, Action action)
{
    const Engine::Ref<Target> alive(target);
    button.onClick()
        .Add(
            [alive, action]
            {
                if (Target* live = alive.Get())
                    action(*live);
            })
        .Release();
}

// The layer the display queue shows behind its views, hidden until one opens: the board ignores
// every press while it shows.
Kestrix::Views::SharedOverlayView& NewSharedOverlayView(Engine::GameObject& canvas);

// The scene's sound sources: music, effects and three merge sounds, each on its own object.
Kestrix::Views::AudioClips& NewAudioClips(Engine::Scene& scene);

Engine::UI::Image& AddImage(Engine::GameObject& object, const std::string& spriteId,
                            Engine::Color color = Engine::Color::white());
// A centred label; with a token, its text follows the player's language.
Engine::UI::Text& AddLabel(Engine::GameObject& object, int fontSize, const std::string& token = {});

// The world selector with its merge-point panel and count (both scenes hold one).
Views::WorldSelectorView& NewWorldSelectorView(Engine::GameObject& parent);

} // namespace Zoravel::Scenes
