#pragma once

#include "board/tutorial/ITutorialOverlayController.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <span>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Zoravel::Tutorial
{

class TutorialObjects;

// Where a step's hole goes: a point and a size on the screen, in pixels. Zero means "nothing to
// fit".
struct OverlayPlacement
{
    Engine::Vector3 position;
    Engine::Vector2 size;
};

// The fitting shared by both tutorials: a step's target is measured on the screen and the hole of
// the step object's TutorialOverlay is placed over it. Subclasses say what each step points at.
//
// Targets live in different spaces (board pieces under the main camera, buttons on the screen
// canvas), so every bound is taken to screen pixels through the space it lives in before the
// bounds are joined.
class AbstractTutorialOverlayController : public ITutorialOverlayController
{
public:
    // Rectangles grow by a tenth, so that a hole never cuts into its target's rim.
    static constexpr float RectangleMargin = 1.1f;

    explicit AbstractTutorialOverlayController(TutorialObjects& objects) : objects_(objects) {}

    void ApplyOverlay(Engine::GameObject& tutorialObject, int index) override;
    virtual OverlayPlacement GetOverlayForTutorialStep(int index) = 0;

    // A world point on the screen, through the space of the object it belongs to: its canvas's,
    // or the main camera's for a board piece.
    Engine::Vector3 ScreenPoint(const Engine::GameObject& space, Engine::Vector3 world) const;
    // A box in the object's world space, as a box of screen pixels (z 0).
    Engine::Bounds ScreenBounds(const Engine::GameObject& space, const Engine::Bounds& world) const;
    // The object's rectangle (or, for an object without one, its first renderer's bounds) grown
    // by RectangleMargin, in screen pixels.
    Engine::Bounds RectangleBounds(const Engine::GameObject& object) const;
    // The smallest box holding all the bounds, with z 0; none gives a box of centre and size zero.
    static Engine::Bounds BoundingBox(std::span<const Engine::Bounds> bounds);
    // The hole over a list of objects: the bounding box of their rectangle bounds.
    OverlayPlacement Overlay(std::span<Engine::GameObject* const> objects) const;
    static OverlayPlacement Placement(const Engine::Bounds& box);

protected:
    TutorialObjects& objects() const { return objects_; }
    // Reused by every fitting, so that the refreshes that follow a moving target keep their storage.
    mutable std::vector<Engine::Bounds> bounds_;
    std::vector<Engine::GameObject*> targets_;

private:
    TutorialObjects& objects_;
};

} // namespace Zoravel::Tutorial
