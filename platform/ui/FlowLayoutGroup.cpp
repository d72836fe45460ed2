/*
 * Breaks the children into rows that fit the group's width, reports the space they need and places
 * them. The height calculation and the placement both build their rows with the same helper, so
 * the reported height matches what is laid out. Rows depend on the final width, so the horizontal
 * pass must come before the vertical one, which sets the positions on both axes. Setters only
 * store a value and mark the layout dirty.
 */
#include "platform/ui/FlowLayoutGroup.h"

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI
{

void FlowLayoutGroup::SetSpacing(Vector2 spacing)
{
    spacing_ = spacing;
    MarkDirty();
}

void FlowLayoutGroup::SetChildControlSize(bool value)
{
    controlSize_ = value;
    MarkDirty();
}

Vector2 FlowLayoutGroup::SizeOf(const RectTransform& child) const
{
    if (!controlSize_)
        return child.sizeDelta();
    return {LayoutUtility::GetPreferredSize(child, 0), LayoutUtility::GetPreferredSize(child, 1)};
}

std::vector<FlowLayoutGroup::Row> FlowLayoutGroup::Rows(const std::vector<RectTransform*>& children,
                                                        float available) const
{
    std::vector<Row> rows;
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const Vector2 size = SizeOf(*children[i]);
        // A child that is too wide still gets a row of its own. With 100 available and spacing 10,
        // widths 40, 40 and 30 give one row of 90; the third would make it 130 and starts a new
        // row.
        if (rows.empty() || (rows.back().count > 0 && rows.back().width + spacing_.x + size.x > available))
            rows.push_back({i, 0, 0.0f, 0.0f});
        Row& row = rows.back();
        row.width += (row.count > 0 ? spacing_.x : 0.0f) + size.x;
        row.height = std::max(row.height, size.y);
        ++row.count;
    }
    return rows;
}

LayoutGroup::AxisTotals FlowLayoutGroup::CalculateAxis(int axis) const
{
    const auto children = RectChildren();
    if (axis == 0)
    {
        float widest = 0.0f;
        float oneRow = 0.0f;
        for (std::size_t i = 0; i < children.size(); ++i)
        {
            const float width = SizeOf(*children[i]).x;
            widest = std::max(widest, width);
            oneRow += (i > 0 ? spacing_.x : 0.0f) + width;
        }
        // The minimum fits the widest child alone, and the preferred width holds all children in
        // one row.
        return {padding().horizontal() + widest, padding().horizontal() + oneRow, -1.0f};
    }
    const auto rows = Rows(children, Rect().rect().width - padding().horizontal());
    float height = padding().vertical();
    for (std::size_t i = 0; i < rows.size(); ++i)
        height += (i > 0 ? spacing_.y : 0.0f) + rows[i].height;
    return {height, height, -1.0f};
}

void FlowLayoutGroup::SetLayoutAlongAxis(int axis)
{
    const auto children = RectChildren();
    if (axis == 0)
    {
        // Only sizes are set here, and only where they differ. Positions wait until the width that
        // decides the wrapping is settled.
        if (controlSize_)
            for (RectTransform* child : children)
                if (const Vector2 size = SizeOf(*child); child->sizeDelta() != size)
                    child->SetSizeDelta(size);
        return;
    }
    const float available = Rect().rect().width - padding().horizontal();
    const auto rows = Rows(children, available);
    float total = 0.0f;
    for (std::size_t i = 0; i < rows.size(); ++i)
        total += (i > 0 ? spacing_.y : 0.0f) + rows[i].height;
    float y = StartOffset(1, total);
    const float alignX = AlignmentOnAxis(0);
    const float alignY = AlignmentOnAxis(1);
    for (const Row& row : rows)
    {
        // The alignment is a fraction of the unused width: a row of 200 in 300 at 0.5 starts 50
        // after the left padding.
        float x = padding().left + (available - row.width) * alignX;
        for (std::size_t i = row.first; i < row.first + row.count; ++i)
        {
            RectTransform& child = *children[i];
            const Vector2 size = SizeOf(child);
            SetChildAlongAxis(child, 0, x, size.x);
            // A child shorter than its row is shifted within the row's height by the vertical
            // alignment.
            SetChildAlongAxis(child, 1, y + (row.height - size.y) * alignY, size.y);
            x += size.x + spacing_.x;
        }
        y += row.height + spacing_.y;
    }
}

} // namespace Engine::UI
