/*
 * Converts between screen points and a rectangle's local space. The containment test builds on the
 * local point, which is found by going from screen to world and then through the inverse
 * transform. With a null camera, screen and world x and y are the same numbers in both directions.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI::RectTransformUtility
{

const Camera* CameraOf(const RectTransform& rect)
{
    const Canvas* canvas = rect.gameObject().GetComponentInParent<Canvas>(true);
    // A rectangle under no canvas gets the same nullptr as one whose canvas has no event camera.
    return canvas != nullptr ? canvas->eventCamera() : nullptr;
}

std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                          const Camera* camera)
{
    // Brings the Transform in line with the anchors before its position and inverse are used
    // below.
    rect.Sync();
    const Transform& placement = rect.transform();
    Vector3 world{screen.x, screen.y, placement.position().z};
    if (camera != nullptr)
    {
        // The camera looks straight down z, so the rectangle's plane is at its z.
        const float depth = placement.position().z - camera->transform().position().z;
        world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    }
    // The inverse also undoes rotation and scale, so the result can be compared with rect()
    // directly.
    const Vector3 local = placement.InverseTransformPoint(world);
    return Vector2{local.x, local.y};
}

std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen)
{
    return ScreenPointToLocalPointInRectangle(rect, screen, CameraOf(rect));
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera)
{
    const auto local = ScreenPointToLocalPointInRectangle(rect, screen, camera);
    if (!local)
        return false;
    const Rect area = rect.rect();
    // All four edges count as inside, so a point on a border shared by two rectangles is in both.
    return local->x >= area.xMin() && local->x <= area.xMax() && local->y >= area.yMin() &&
           local->y <= area.yMax();
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen)
{
    return RectangleContainsScreenPoint(rect, screen, CameraOf(rect));
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world)
{
    if (camera == nullptr)
        return {world.x, world.y};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

} // namespace Engine::UI::RectTransformUtility
