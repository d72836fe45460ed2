/*
 * Finds the rectangle and canvas that a graphic belongs to, and describes it as a plain rectangle
 * unless a subclass says otherwise.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI
{

RectTransform& Graphic::rectTransform() const
{
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const
{
    return gameObject().GetComponentInParent<Canvas>(true);
}

void Graphic::Describe(DrawItem& item) const
{
    item.kind = DrawKind::Rectangle;
}

} // namespace Engine::UI
