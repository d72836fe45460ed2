/*
 * Computes how many equal cells go in each direction, reports the space they take and puts each
 * child in its cell. The horizontal pass only fixes anchors and sizes; the vertical pass, which
 * must follow it, derives the cell counts from the constraint or the current size, and then
 * positions every child on both axes. Children's own preferred sizes play no part. Setters store a
 * value and mark the layout dirty.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine::UI
{

void GridLayoutGroup::SetCellSize(Vector2 size)
{
    cellSize_ = size;
    MarkDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing)
{
    spacing_ = spacing;
    MarkDirty();
}

void GridLayoutGroup::SetStartCorner(Corner corner)
{
    startCorner_ = corner;
    MarkDirty();
}

void GridLayoutGroup::SetStartAxis(StartAxis axis)
{
    startAxis_ = axis;
    MarkDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint)
{
    constraint_ = constraint;
    MarkDirty();
}

void GridLayoutGroup::SetConstraintCount(int count)
{
    // The count is used as a divisor, so it is kept at 1 or more.
    constraintCount_ = std::max(1, count);
    MarkDirty();
}

LayoutGroup::AxisTotals GridLayoutGroup::CalculateAxis(int axis) const
{
    const int count = static_cast<int>(RectChildren().size());
    if (axis == 0)
    {
        int minColumns = 1;
        int preferredColumns = 1;
        if (constraint_ == Constraint::FixedColumnCount)
            minColumns = preferredColumns = constraintCount_;
        else if (constraint_ == Constraint::FixedRowCount)
            minColumns = preferredColumns = static_cast<int>(
                std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
        else
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        // A row has one gap fewer than it has columns, hence the final subtraction: three cells of
        // 100 with spacing 10 take 330 - 10 = 320, plus padding.
        const auto space = [&](int columns) {
            return padding().horizontal() + (cellSize_.x + spacing_.x) * static_cast<float>(columns) -
                   spacing_.x;
        };
        return {space(minColumns), space(preferredColumns), -1.0f};
    }
    int minRows = 1;
    if (constraint_ == Constraint::FixedColumnCount)
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
    else if (constraint_ == Constraint::FixedRowCount)
        minRows = constraintCount_;
    else
    {
        const float width = Rect().rect().width;
        // Adding one spacing to the width makes up for the missing last gap: 320 is treated as 330
        // and holds exactly 3 cells of 100 + 10. The 0.001 keeps an exact fit from being rounded
        // down to 2.
        const int columns =
            std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(columns)));
    }
    const float space =
        padding().vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    return {space, space, -1.0f};
}

void GridLayoutGroup::SetLayoutAlongAxis(int axis)
{
    const auto children = RectChildren();
    if (axis == 0)
    {
        // Sizes first; positions need both axes and are set with the vertical pass.
        for (RectTransform* child : children)
        {
            // With both anchors on the parent's upper left corner, the size delta is the child's
            // actual size, so the cell size can be assigned directly.
            if (child->anchorMin() != Vector2{0.0f, 1.0f} || child->anchorMax() != Vector2{0.0f, 1.0f})
                child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            if (child->sizeDelta() != cellSize_)
                child->SetSizeDelta(cellSize_);
        }
        return;
    }
    const int count = static_cast<int>(children.size());
    const float width = Rect().rect().width;
    const float height = Rect().rect().height;
    int cellsX = 1;
    int cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount)
    {
        cellsX = constraintCount_;
        // Rounds up in integers: 7 children in 3 columns need 2 full rows and a partial one. With
        // no more children than columns, one row remains.
        if (count > cellsX)
            cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    }
    else if (constraint_ == Constraint::FixedRowCount)
    {
        cellsY = constraintCount_;
        if (count > cellsY)
            cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    }
    else
    {
        // A cell plus spacing of zero or less cannot divide the width, so the number of columns is
        // treated as unlimited and later clamped to the children present.
        cellsX = cellSize_.x + spacing_.x <= 0.0f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(
                                       std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                                  (cellSize_.x + spacing_.x))));
        cellsY =
            cellSize_.y + spacing_.y <= 0.0f
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor((height - padding().vertical() + spacing_.y + 0.001f) /
                                                       (cellSize_.y + spacing_.y))));
    }
    // The corner's number holds two choices: the remainder picks left or right, the quotient upper
    // or lower. LowerRight, 3, gives 1 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    const auto ceilDiv = [](int a, int b)
    { return static_cast<int>(std::ceil(static_cast<float>(a) / static_cast<float>(b))); };
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (startAxis_ == StartAxis::Horizontal)
    {
        perMainAxis = cellsX;
        // Alignment must use the cells that are filled, not those that would fit: with room for 8
        // columns and 5 children, the block is 5 wide and 1 high. The inner maximum keeps the
        // clamp range valid when there are no children.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, ceilDiv(count, perMainAxis)));
    }
    else
    {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, ceilDiv(count, perMainAxis)));
    }
    const Vector2 required{
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i)
    {
        // The remainder runs along the start axis and the quotient across it. With 3 per row,
        // child 4 lands in column 1 of row 1, both counted from 0.
        int x = startAxis_ == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis_ == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirroring uses the occupied block's size, so filling from the right stays inside it: in
        // a block 3 wide, column 0 becomes 2.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

} // namespace Engine::UI
