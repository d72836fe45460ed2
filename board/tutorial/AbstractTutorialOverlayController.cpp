/*
 * Places a tutorial step's hole over its targets by measuring them in screen pixels. ApplyOverlay
 * asks the subclass for a placement and passes it to the step's TutorialOverlay unless it comes
 * back as zero. For a list of objects, Overlay takes a RectangleBounds for each, which goes
 * through ScreenBounds and ScreenPoint to leave world space, then joins them with BoundingBox and
 * turns the result into a centre and size. Overlay is const yet overwrites the shared bounds_, so
 * one fitting must finish before the next begins.
 */
#include "board/tutorial/AbstractTutorialOverlayController.h"

#include "board/tutorial/TutorialObjects.h"
#include "board/tutorial/TutorialOverlay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Zoravel::Tutorial
{

namespace
{
// Compared with a squared length, so it stands for a size of about 0.00001 pixels, not 1e-10.
constexpr float NoSize = 1e-10f;
} // namespace

void AbstractTutorialOverlayController::ApplyOverlay(Engine::GameObject& tutorialObject, int index)
{
    TutorialOverlay* overlay = tutorialObject.GetComponentInChildren<TutorialOverlay>(true);
    if (overlay == nullptr)
        return;
    const OverlayPlacement placement = GetOverlayForTutorialStep(index);
    const Engine::Vector3& p = placement.position;
    const Engine::Vector2& s = placement.size;
    // A position counts as missing when all three coordinates are exactly zero; {0, 600, 0} is
    // still a valid place.
    if ((p.x == 0.0f && p.y == 0.0f && p.z == 0.0f) || s.x * s.x + s.y * s.y < NoSize)
        return;
    overlay->UpdateOverlayOnScreen(p, s);
}

Engine::Vector3 AbstractTutorialOverlayController::ScreenPoint(const Engine::GameObject& space,
                                                               Engine::Vector3 world) const
{
    if (const auto* canvas = space.GetComponentInParent<Engine::UI::Canvas>(true))
    {
        const Engine::Vector2 screen = canvas->rootCanvas().WorldToScreenPoint(world);
        return {screen.x, screen.y, 0.0f};
    }
    if (const Engine::Camera* camera = objects_.MainCamera())
    {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y, 0.0f};
    }
    // With neither a canvas nor a camera, the world x and y are taken as pixels unchanged.
    return {world.x, world.y, 0.0f};
}

Engine::Bounds AbstractTutorialOverlayController::ScreenBounds(const Engine::GameObject& space,
                                                               const Engine::Bounds& world) const
{
    // Projection may swap the corners along an axis, so they are sorted again: (300, 50) and (100,
    // 200) become a box from (100, 50) to (300, 200).
    const Engine::Vector3 a = ScreenPoint(space, world.min());
    const Engine::Vector3 b = ScreenPoint(space, world.max());
    return Engine::Bounds::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y), 0.0f},
                                      {std::max(a.x, b.x), std::max(a.y, b.y), 0.0f});
}

Engine::Bounds AbstractTutorialOverlayController::RectangleBounds(const Engine::GameObject& object) const
{
    Engine::Bounds world;
    if (const auto* rect = object.GetComponent<Engine::UI::RectTransform>())
    {
        const Engine::Rect r = rect->rect();
        // The rectangle is in local units, so scale comes first: a width of 200 at scale 0.5 is
        // 100 in the world and 110 with the margin.
        const Engine::Vector3 scale = object.transform().lossyScale();
        world = {object.transform().position(),
                 Engine::Vector3{r.width * scale.x, r.height * scale.y, 0.0f} * RectangleMargin};
    }
    else if (const auto* renderer = object.GetComponentInChildren<Engine::Renderer>())
    {
        const Engine::Bounds drawn = renderer->bounds();
        world = {drawn.center, Engine::Vector3{drawn.size.x, drawn.size.y, 0.0f} * RectangleMargin};
    }
    else
        world = {object.transform().position(), Engine::Vector3::zero()};
    return ScreenBounds(object, world);
}

Engine::Bounds AbstractTutorialOverlayController::BoundingBox(std::span<const Engine::Bounds> bounds)
{
    if (bounds.empty())
        return {};
    // Starts from the first box, not from zero, which would pull the origin in: x ranges 100 to
    // 200 and 300 to 400 must join to 100 to 400, not 0 to 400.
    Engine::Vector3 lo = bounds.front().min();
    Engine::Vector3 hi = bounds.front().max();
    for (const Engine::Bounds& b : bounds)
    {
        lo = {std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), 0.0f};
        hi = {std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), 0.0f};
    }
    lo.z = hi.z = 0.0f;
    return Engine::Bounds::FromMinMax(lo, hi);
}

OverlayPlacement AbstractTutorialOverlayController::Overlay(std::span<Engine::GameObject* const> targets) const
{
    // Null targets are skipped. If none remain, the box is zero and ApplyOverlay leaves the
    // overlay alone.
    bounds_.clear();
    for (Engine::GameObject* object : targets)
        if (object != nullptr)
            bounds_.push_back(RectangleBounds(*object));
    return Placement(BoundingBox(bounds_));
}

OverlayPlacement AbstractTutorialOverlayController::Placement(const Engine::Bounds& box)
{
    return {box.center, {box.size.x, box.size.y}};
}

} // namespace Zoravel::Tutorial
