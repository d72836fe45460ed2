/*
 * Works out how much room a row or column of children needs and then hands that room out, one axis
 * at a time. Both passes measure a child through SizesOf, so the totals reported to the parent and
 * the slots given to the children rest on the same numbers. Along the group's own axis the
 * children's sizes add up; across it the largest one counts. CalculateAxis just reads, while
 * SetLayoutAlongAxis writes to the children.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI
{
namespace
{

float Along(Vector2 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// The engine's clamp: the minimum wins when the bounds cross.
float Clamp(float value, float min, float max)
{
    return value < min ? min : value > max ? max : value;
}

} // namespace

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing)
{
    spacing_ = spacing;
    // Signature() does not record the group's own settings, so without this flag NeedsRebuild()
    // would miss the change; the setters below rely on it too.
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value)
{
    forceExpand_[0] = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value)
{
    forceExpand_[1] = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value)
{
    controlSize_[0] = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value)
{
    controlSize_[1] = value;
    MarkDirty();
}

HorizontalOrVerticalLayoutGroup::ChildSizes
HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child, int axis) const
{
    ChildSizes sizes{};
    if (controlSize_[static_cast<std::size_t>(axis)])
    {
        sizes.min = LayoutUtility::GetMinSize(child, axis);
        sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
        sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    else
    {
        // Equal minimum and preferred sizes leave nothing to interpolate, so the child's slot
        // starts from its present size.
        sizes.min = sizes.preferred = Along(child.sizeDelta(), axis);
        sizes.flexible = 0.0f;
    }
    // This also applies to an uncontrolled child: its slot grows and the child is aligned inside
    // it at its own size.
    if (forceExpand_[static_cast<std::size_t>(axis)])
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutGroup::AxisTotals HorizontalOrVerticalLayoutGroup::CalculateAxis(int axis) const
{
    const float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    AxisTotals totals{combinedPadding, combinedPadding, 0.0f};
    const bool across = AlongOtherAxis(axis);
    // Asked every frame by the fitters and the layouts' change checks: no list of children.
    bool anyChild = false;
    ForEachRectChild(
        [&](const RectTransform& child)
        {
            anyChild = true;
            const ChildSizes sizes = SizesOf(child, axis);
            if (across)
            {
                totals.min = std::max(sizes.min + combinedPadding, totals.min);
                totals.preferred = std::max(sizes.preferred + combinedPadding, totals.preferred);
                totals.flexible = std::max(sizes.flexible, totals.flexible);
            }
            else
            {
                totals.min += sizes.min + spacing_;
                totals.preferred += sizes.preferred + spacing_;
                totals.flexible += sizes.flexible;
            }
        });
    // Each child added a spacing, one more than there are gaps: sizes 100 and 60 with spacing 10
    // give 110 + 70 - 10 = 170. An empty group added none, so it has none to take back.
    if (!across && anyChild)
    {
        totals.min -= spacing_;
        totals.preferred -= spacing_;
    }
    // Keeps the divisor in SetLayoutAlongAxis positive whenever the two totals differ.
    totals.preferred = std::max(totals.min, totals.preferred);
    return totals;
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlongAxis(int axis)
{
    const float size = axis == 0 ? Rect().rect().width : Rect().rect().height;
    const bool control = controlSize_[static_cast<std::size_t>(axis)];
    const float alignment = AlignmentOnAxis(axis);
    const auto children = RectChildren();
    if (AlongOtherAxis(axis))
    {
        const float innerSize = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : children)
        {
            const ChildSizes sizes = SizesOf(*child, axis);
            // With size 300 and padding 20 a flexible child gets 280, an inflexible one preferring
            // 100 gets 100, and one with minimum 350 gets 350 and overflows.
            const float required =
                Clamp(innerSize, sizes.min, sizes.flexible > 0.0f ? size : sizes.preferred);
            const float start = StartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis,
                                  start + (required - Along(child->sizeDelta(), axis)) * alignment);
        }
        return;
    }

    const AxisTotals totals = CalculateAxis(axis);
    float position = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - totals.preferred;
    if (surplus > 0.0f)
    {
        // No child takes the surplus, so the whole block moves by the alignment. StartOffset adds
        // the padding itself, hence it is taken off here.
        if (totals.flexible == 0.0f)
            position = StartOffset(axis, totals.preferred -
                                             (axis == 0 ? padding().horizontal() : padding().vertical()));
        else
            flexibleMultiplier = surplus / totals.flexible;
    }
    float minToPreferred = 0.0f;
    // Minimum 100, preferred 300 and size 200 give 0.5, halfway for each child. Below the minimum
    // the factor stays 0 and the children overflow; equal totals skip a division by zero.
    if (totals.min != totals.preferred)
        minToPreferred = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
    for (RectTransform* child : children)
    {
        const ChildSizes sizes = SizesOf(*child, axis);
        const float childSize =
            sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, position, childSize);
        else
            SetChildAlongAxis(*child, axis,
                              position + (childSize - Along(child->sizeDelta(), axis)) * alignment);
        // Advances by the slot, not by the child's own size, so an uncontrolled child in a wider
        // slot does not pull the next one in.
        position += childSize + spacing_;
    }
}

} // namespace Engine::UI
