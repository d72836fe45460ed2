/*
 * Shows a tutorial hole and sets its place and size. The screen variant converts pixels through
 * the root canvas and then hands over to the world variant, which does all the writing.
 */
#include "board/tutorial/TutorialOverlay.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Zoravel::Tutorial
{

void TutorialOverlay::UpdateOverlay(Engine::Vector3 worldPosition, Engine::Vector2 sizeDelta)
{
    if (auto* image = GetComponent<Engine::UI::Image>())
        image->SetEnabled(true);
    transform().SetPosition(worldPosition);
    Engine::UI::RectTransform::Of(gameObject()).SetSizeDelta(sizeDelta);
}

void TutorialOverlay::UpdateOverlayOnScreen(Engine::Vector3 screenPosition, Engine::Vector2 screenSize)
{
    const auto* canvas = GetComponentInParent<Engine::UI::Canvas>(true);
    // With no canvas there is nothing to convert through, so the pixel values are passed on as
    // they are.
    if (canvas == nullptr)
    {
        UpdateOverlay(screenPosition, screenSize);
        return;
    }
    const Engine::UI::Canvas& root = canvas->rootCanvas();
    const Engine::Vector3 world = root.ScreenToWorldPoint({screenPosition.x, screenPosition.y});
    // Screen pixels in the units of the hole's parent: its world scale per unit.
    const Engine::Transform* parent = transform().parent();
    const Engine::Vector3 scale = parent != nullptr ? parent->lossyScale() : Engine::Vector3::one();
    // The parent's scale is divided out because sizeDelta is in its units: 200 pixels under a
    // scale of 0.5 become 400. A zero scale keeps the pixel value, which avoids a division by
    // zero.
    const float unitsX = scale.x != 0.0f ? screenSize.x / scale.x : screenSize.x;
    const float unitsY = scale.y != 0.0f ? screenSize.y / scale.y : screenSize.y;
    UpdateOverlay(world, {unitsX, unitsY});
}

} // namespace Zoravel::Tutorial
