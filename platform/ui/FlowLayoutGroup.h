#pragma once

#include "platform/engine/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace Engine::UI
{

// Children left to right in rows that wrap at the group's width, like words in a paragraph.
// Rows are aligned by the child alignment; each child keeps its preferred size (or its own size
// with "control child size" off).
class FlowLayoutGroup final : public LayoutGroup
{
public:
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    bool childControlSize() const { return controlSize_; }
    void SetChildControlSize(bool value);

protected:
    AxisTotals CalculateAxis(int axis) const override;
    void SetLayoutAlongAxis(int axis) override;

private:
    struct Row
    {
        std::size_t first = 0;
        std::size_t count = 0;
        float width = 0.0f;
        float height = 0.0f;
    };

    Vector2 SizeOf(const RectTransform& child) const;
    std::vector<Row> Rows(const std::vector<RectTransform*>& children, float available) const;

    Vector2 spacing_;
    bool controlSize_ = true;
};

} // namespace Engine::UI
