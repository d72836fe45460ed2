#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/TextAnchor.h"
#include "platform/ui/ILayoutElement.h"

#include <array>
#include <vector>

namespace Engine::UI
{

class RectTransform;

struct RectOffset
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Places the active children of its object (those not ignoring layout) and reports the size
// they need to its own parent. Layouts are rebuilt by their root canvas once per frame when
// anything they read changed (their size, a setting, the children, the children's sizes), and
// at once by LayoutRebuilder::ForceRebuildLayoutImmediate. Moving a child by hand (a tween)
// does not trigger a rebuild.
class LayoutGroup : public Behaviour, public ILayoutElement
{
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    float minWidth() const override { return Totals(0).min; }
    float preferredWidth() const override { return Totals(0).preferred; }
    float flexibleWidth() const override { return Totals(0).flexible; }
    float minHeight() const override { return Totals(1).min; }
    float preferredHeight() const override { return Totals(1).preferred; }
    float flexibleHeight() const override { return Totals(1).flexible; }
    bool layoutActive() const override { return isActiveAndEnabled(); }

    // Lays the children out now.
    void Rebuild();
    // Whether anything the layout reads changed since the last rebuild.
    bool NeedsRebuild() const;
    void MarkDirty() { dirty_ = true; }

protected:
    LayoutGroup() = default;

    struct AxisTotals
    {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
    };

    // The children that take part, in sibling order.
    std::vector<RectTransform*> RectChildren() const;
    // Calls visit(RectTransform&) for each of them, without building a list.
    template <class Visit>
    void ForEachRectChild(Visit&& visit) const;
    RectTransform& Rect() const;

    virtual AxisTotals CalculateAxis(int axis) const = 0;
    // Sizes and places the children along one axis; horizontal first, then vertical.
    virtual void SetLayoutAlongAxis(int axis) = 0;

    AxisTotals Totals(int axis) const { return CalculateAxis(axis); }
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

private:
    // Fills the scratch list with what the layout reads; its storage is kept between frames.
    const std::vector<double>& Signature() const;
    static bool TakesPart(const GameObject& child);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool dirty_ = true;
    std::vector<double> signature_;
    mutable std::vector<double> scratch_;
};

template <class Visit>
void LayoutGroup::ForEachRectChild(Visit&& visit) const
{
    const Transform& placement = transform();
    for (int i = 0; i < placement.childCount(); ++i)
    {
        GameObject& child = placement.GetChild(i).gameObject();
        if (!TakesPart(child))
            continue;
        if (auto* rect = child.GetComponent<RectTransform>())
            visit(*rect);
    }
}

} // namespace Engine::UI
