/*
 * Builds canvases and rectangles for UI tests in one call each; the returned references point to
 * components owned by their game objects, not by the caller.
 */
#include "platform/testing/UiObjects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"

namespace Engine::Testing
{

UI::Canvas& CreateCanvas(Scene& scene, std::string name, UI::RenderMode mode, int sortingOrder)
{
    GameObject& object = scene.CreateGameObject(std::move(name));
    UI::RectTransform::Of(object);
    auto& canvas = object.AddComponent<UI::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetRenderMode(mode);
    return canvas;
}

UI::RectTransform& CreateRect(GameObject& parent, std::string name, Vector2 position, Vector2 size)
{
    UI::RectTransform& rect = UI::RectTransform::Create(parent, std::move(name));
    // Both anchors share one point, so the size delta is the whole size: (100, 50) gives a
    // rectangle of 100 by 50.
    rect.SetAnchors(Vector2::zero(), Vector2::zero());
    rect.SetPivot(Vector2::zero());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

} // namespace Engine::Testing
