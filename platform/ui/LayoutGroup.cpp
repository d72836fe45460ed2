/*
 * Does the work the layout groups share: choosing children, turning an alignment into offsets,
 * writing child rectangles and deciding when to lay out again. A rebuild runs the derived class's
 * SetLayoutAlongAxis for both axes and then records a signature of the inputs, with which
 * NeedsRebuild compares a fresh one. The group's own settings are outside the signature and reach
 * that check through dirty_.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI
{

void LayoutGroup::SetPadding(RectOffset padding)
{
    padding_ = padding;
    dirty_ = true;
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment)
{
    childAlignment_ = alignment;
    dirty_ = true;
}

RectTransform& LayoutGroup::Rect() const
{
    return RectTransform::Of(gameObject());
}

bool LayoutGroup::TakesPart(const GameObject& child)
{
    return child.activeInHierarchy() && !LayoutUtility::IgnoresLayout(child);
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const
{
    std::vector<RectTransform*> children;
    ForEachRectChild([&children](RectTransform& rect) { children.push_back(&rect); });
    return children;
}

float LayoutGroup::AlignmentOnAxis(int axis) const
{
    const int alignment = static_cast<int>(childAlignment_);
    // The anchors count row by row, three to a row: value 4 is column 1 of row 1, which gives 0.5
    // on both axes.
    return axis == 0 ? static_cast<float>(alignment % 3) * 0.5f : static_cast<float>(alignment / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = axis == 0 ? Rect().rect().width : Rect().rect().height;
    const float surplus = available - required;
    // With 400 available, 170 required and no padding, centring gives 230 * 0.5 = 115. A negative
    // surplus is shared the same way, so centred content overflows on both sides.
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position)
{
    const float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    SetChildAlongAxis(child, axis, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size)
{
    // Children hang from the group's upper-left corner, x to the right and y downwards.
    Vector2 anchorMin = child.anchorMin();
    Vector2 anchorMax = child.anchorMax();
    Vector2 sizeDelta = child.sizeDelta();
    Vector2 anchored = child.anchoredPosition();
    if (axis == 0)
    {
        anchorMin.x = anchorMax.x = 0.0f;
        sizeDelta.x = size;
        anchored.x = position + size * child.pivot().x;
    }
    else
    {
        anchorMin.y = anchorMax.y = 1.0f;
        sizeDelta.y = size;
        // Measured from the top edge, so going down is negative: position 10, size 100 and pivot
        // 0.5 give -10 - 50 = -60.
        anchored.y = -position - size * (1.0f - child.pivot().y);
    }
    if (anchorMin != child.anchorMin() || anchorMax != child.anchorMax())
        child.SetAnchors(anchorMin, anchorMax);
    if (sizeDelta != child.sizeDelta())
        child.SetSizeDelta(sizeDelta);
    if (anchored != child.anchoredPosition())
        child.SetAnchoredPosition(anchored);
}

const std::vector<double>& LayoutGroup::Signature() const
{
    const Engine::Rect area = Rect().rect();
    std::vector<double>& signature = scratch_;
    signature.clear();
    signature.push_back(area.width);
    signature.push_back(area.height);
    ForEachRectChild(
        [&signature](const RectTransform& child)
        {
            // The ids in sibling order reveal added, removed and reordered children. Positions are
            // left out of the list, which is why a hand-made move goes unnoticed.
            signature.push_back(static_cast<double>(child.instanceId()));
            for (int axis = 0; axis < 2; ++axis)
            {
                signature.push_back(LayoutUtility::GetMinSize(child, axis));
                signature.push_back(LayoutUtility::GetPreferredSize(child, axis));
                signature.push_back(LayoutUtility::GetFlexibleSize(child, axis));
            }
            signature.push_back(child.sizeDelta().x);
            signature.push_back(child.sizeDelta().y);
        });
    return signature;
}

bool LayoutGroup::NeedsRebuild() const
{
    return dirty_ || Signature() != signature_;
}

void LayoutGroup::Rebuild()
{
    // Widths come first, so a child whose height depends on its width is measured at its final
    // width.
    SetLayoutAlongAxis(0);
    SetLayoutAlongAxis(1);
    dirty_ = false;
    // Taken after the layout because that writes the children's size deltas, which are part of the
    // signature; an earlier one could differ at the next check and cause another rebuild.
    signature_ = Signature();
}

} // namespace Engine::UI
