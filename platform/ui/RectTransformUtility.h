#pragma once

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <optional>

namespace Engine
{
class Camera;
}

namespace Engine::UI
{

class RectTransform;

// Screen points and UI rectangles. The camera is the one the rectangle's canvas is seen
// through (nullptr for overlay canvases); the overloads without one ask the canvas.
namespace RectTransformUtility
{
// The point of the rectangle's plane under the screen point, in the rectangle's local space.
std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                          const Camera* camera);
std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
// The camera through which the rectangle's canvas is seen, or nullptr.
const Camera* CameraOf(const RectTransform& rect);
} // namespace RectTransformUtility

} // namespace Engine::UI
