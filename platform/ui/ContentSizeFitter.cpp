/*
 * Resizes the object's own rectangle, axis by axis, to the minimum or preferred size LayoutUtility
 * reports for it.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI
{

void ContentSizeFitter::Fit()
{
    RectTransform& rect = RectTransform::Of(gameObject());
    const FitMode modes[2] = {horizontal_, vertical_};
    // Width is settled before height is asked for, so a height that depends on width sees the new
    // one.
    for (int axis = 0; axis < 2; ++axis)
    {
        if (modes[axis] == FitMode::Unconstrained)
            continue;
        const float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                           : LayoutUtility::GetPreferredSize(rect, axis);
        const float current = axis == 0 ? rect.rect().width : rect.rect().height;
        // An unchanged size is not written again.
        if (size != current)
            rect.SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
    }
}

} // namespace Engine::UI
