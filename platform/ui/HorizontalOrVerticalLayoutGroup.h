#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Engine::UI
{

// Children in a row or a column, with spacing. Along the group's axis each child gets its
// minimum size, grows towards its preferred size as room allows and then shares what is left by
// its flexible size; across it the child fills the group or keeps its own size, aligned. With
// "control child size" off a child keeps its size and only moves; "force expand" makes every
// child at least flexible 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool value);
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool value);
    bool childControlWidth() const { return controlSize_[0]; }
    void SetChildControlWidth(bool value);
    bool childControlHeight() const { return controlSize_[1]; }
    void SetChildControlHeight(bool value);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

    AxisTotals CalculateAxis(int axis) const override;
    void SetLayoutAlongAxis(int axis) override;

private:
    struct ChildSizes
    {
        float min;
        float preferred;
        float flexible;
    };

    ChildSizes SizesOf(const RectTransform& child, int axis) const;
    bool AlongOtherAxis(int axis) const { return vertical_ != (axis == 1); }

    bool vertical_;
    float spacing_ = 0.0f;
    std::array<bool, 2> forceExpand_{true, true};
    std::array<bool, 2> controlSize_{true, true};
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace Engine::UI
