/*
 * Declares a layout group that arranges its children in a grid of equal cells, together with the
 * choices that shape it: where filling starts, which direction it takes first and whether one cell
 * count is fixed. Each choice has a getter and a setter, and the two overrides turn them into
 * sizes and positions.
 */
#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace Engine::UI
{

// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup final : public LayoutGroup
{
public:
    // The numbers matter: the layout code takes the value modulo 2 for the right side and divides
    // it by 2 for the lower side.
    enum class Corner
    {
        UpperLeft = 0,
        UpperRight = 1,
        LowerLeft = 2,
        LowerRight = 3,
    };

    enum class StartAxis
    {
        Horizontal,
        Vertical,
    };

    enum class Constraint
    {
        // The cell counts come from the group's current size, and the constraint count is ignored.
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner);
    StartAxis startAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis axis);
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint);
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count);

protected:
    AxisTotals CalculateAxis(int axis) const override;
    void SetLayoutAlongAxis(int axis) override;

private:
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Read only under a fixed column or row count. The setter raises smaller values to 1.
    int constraintCount_ = 2;
};

} // namespace Engine::UI
