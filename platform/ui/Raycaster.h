#pragma once

#include "platform/engine/Vector2.h"

#include <optional>
#include <vector>

namespace Engine
{
class GameObject;
class SceneManager;
} // namespace Engine

namespace Engine::UI
{

class Canvas;
class Graphic;

struct RaycastResult
{
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* rootCanvas = nullptr;
    Vector2 screenPosition;
};

// Finds the UI under a screen point: graphics that are raycast targets, active and enabled,
// under no canvas group that lets raycasts through, inside every mask above them.
namespace Raycaster
{
// Topmost first: canvas sorting (overlays on top, then sorting layer and order), then later in
// the hierarchy over earlier.
std::vector<RaycastResult> RaycastAll(const SceneManager& scenes, Vector2 screenPoint);
std::optional<RaycastResult> Raycast(const SceneManager& scenes, Vector2 screenPoint);
} // namespace Raycaster

} // namespace Engine::UI
