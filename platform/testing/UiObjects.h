#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/Canvas.h"

#include <string>

namespace Engine
{
class GameObject;
class Scene;
} // namespace Engine

namespace Engine::UI
{
class RectTransform;
}

namespace Engine::Testing
{

// A root canvas object (overlay unless told) with its RectTransform.
UI::Canvas& CreateCanvas(Scene& scene, std::string name,
                         UI::RenderMode mode = UI::RenderMode::ScreenSpaceOverlay, int sortingOrder = 0);

// A child rectangle anchored and pivoted at its parent's lower-left corner, so on a full-screen
// overlay canvas its position and size read as screen pixels.
UI::RectTransform& CreateRect(GameObject& parent, std::string name, Vector2 position, Vector2 size);

} // namespace Engine::Testing
