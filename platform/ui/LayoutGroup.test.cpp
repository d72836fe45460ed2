/*
 * Checks the boxes that row, column, grid and flow groups give their children, and when a canvas
 * lays them out again. A test makes a group with MakeGroup, adds children to it with Child, and
 * then either forces a rebuild or steps the harness so that the canvas does it. Child parents to
 * the group made last, so MakeGroup has to come first.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/FlowLayoutGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Engine::UI
{
namespace
{

// A child's box measured from the group's lower-left corner.
Rect Box(const RectTransform& child, const RectTransform& group)
{
    // Corner 0 is the lower left and corner 2 the upper right. With y pointing up, a child t below
    // the group's top has y = group height - t - child height, which is the sum behind the
    // expected values below.
    const auto origin = group.GetWorldCorners()[0];
    const auto corners = child.GetWorldCorners();
    return {corners[0].x - origin.x, corners[0].y - origin.y, corners[2].x - corners[0].x,
            corners[2].y - corners[0].y};
}

void ExpectBox(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class LayoutGroupTest : public ::testing::Test
{
protected:
    LayoutGroupTest() : canvas(Testing::CreateCanvas(harness.activeScene(), "canvas")) {}

    template <class Group>
    Group& MakeGroup(Vector2 size)
    {
        groupRect = &Testing::CreateRect(canvas.gameObject(), "group", {100.0f, 100.0f}, size);
        return groupRect->gameObject().AddComponent<Group>();
    }

    RectTransform& Child(std::string name, Vector2 size, float preferredWidth = -1.0f,
                         float preferredHeight = -1.0f)
    {
        RectTransform& child = RectTransform::Create(groupRect->gameObject(), std::move(name));
        child.SetSizeDelta(size);
        // Without a preferred size there is no LayoutElement at all; if just one is given, the
        // other stays negative and means no opinion.
        if (preferredWidth >= 0.0f || preferredHeight >= 0.0f)
        {
            auto& element = child.gameObject().AddComponent<LayoutElement>();
            element.SetPreferredWidth(preferredWidth);
            element.SetPreferredHeight(preferredHeight);
        }
        return child;
    }

    // Must be declared before canvas: members initialise in declaration order, and canvas is built
    // from the harness's scene.
    Testing::Harness harness;
    Canvas& canvas;
    RectTransform* groupRect = nullptr;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing)
{
    auto& group = MakeGroup<VerticalLayoutGroup>({300.0f, 400.0f});
    group.SetPadding({10.0f, 10.0f, 10.0f, 10.0f});
    group.SetSpacing(5.0f);
    group.SetChildForceExpandHeight(false);
    RectTransform& first = Child("first", {20.0f, 20.0f}, -1.0f, 100.0f);
    RectTransform& second = Child("second", {20.0f, 20.0f}, -1.0f, 50.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect);

    // The first child sits at 400 - 10 - 100 = 290, the second at 290 - 5 - 50 = 235. Widths are
    // 300 - 20 = 280 because width expansion is still on; the children's own 20 by 20 is
    // overwritten.
    ExpectBox(Box(first, *groupRect), {10.0f, 290.0f, 280.0f, 100.0f});
    ExpectBox(Box(second, *groupRect), {10.0f, 235.0f, 280.0f, 50.0f});
    EXPECT_FLOAT_EQ(group.preferredHeight(), 175.0f);
}

TEST_F(LayoutGroupTest, UncontrolledChildrenKeepTheirSizeAndAlign)
{
    auto& group = MakeGroup<HorizontalLayoutGroup>({400.0f, 100.0f});
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    group.SetSpacing(10.0f);
    RectTransform& wide = Child("wide", {100.0f, 50.0f});
    RectTransform& narrow = Child("narrow", {60.0f, 40.0f});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect);

    // The row needs 100 + 10 + 60 = 170 of 400, so it starts at 230 / 2 = 115 and the second child
    // at 115 + 110 = 225. Across, the offsets are (100 - 50) / 2 = 25 and (100 - 40) / 2 = 30.
    ExpectBox(Box(wide, *groupRect), {115.0f, 25.0f, 100.0f, 50.0f});
    ExpectBox(Box(narrow, *groupRect), {225.0f, 30.0f, 60.0f, 40.0f});
}

TEST_F(LayoutGroupTest, SpareRoomIsSharedByFlexibleSize)
{
    auto& group = MakeGroup<HorizontalLayoutGroup>({400.0f, 100.0f});
    group.SetChildForceExpandWidth(false);
    RectTransform& one = Child("one", {0.0f, 0.0f});
    RectTransform& three = Child("three", {0.0f, 0.0f});
    one.gameObject().AddComponent<LayoutElement>().SetFlexibleWidth(1.0f);
    three.gameObject().AddComponent<LayoutElement>().SetFlexibleWidth(3.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect);

    // A surplus of 400 over a flexible total of 4 gives 100 per unit, hence 100 and 300. Height
    // expansion is on by default, which fills the 100.
    ExpectBox(Box(one, *groupRect), {0.0f, 0.0f, 100.0f, 100.0f});
    ExpectBox(Box(three, *groupRect), {100.0f, 0.0f, 300.0f, 100.0f});
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheUpperLeft)
{
    auto& grid = MakeGroup<GridLayoutGroup>({400.0f, 400.0f});
    grid.SetCellSize({100.0f, 80.0f});
    grid.SetSpacing({10.0f, 10.0f});
    grid.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&Child("cell" + std::to_string(i), {1.0f, 1.0f}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect);

    ExpectBox(Box(*cells[0], *groupRect), {0.0f, 320.0f, 100.0f, 80.0f});
    ExpectBox(Box(*cells[2], *groupRect), {220.0f, 320.0f, 100.0f, 80.0f});
    // Cell 4 is in the second row and second column: x = 100 + 10 and y = 400 - 80 - 10 - 80 =
    // 230. Two rows need 80 + 10 + 80 = 170.
    ExpectBox(Box(*cells[4], *groupRect), {110.0f, 230.0f, 100.0f, 80.0f});
    EXPECT_FLOAT_EQ(grid.preferredHeight(), 170.0f);
}

TEST_F(LayoutGroupTest, FlowWrapsRowsAtTheWidth)
{
    auto& flow = MakeGroup<FlowLayoutGroup>({250.0f, 300.0f});
    flow.SetSpacing({10.0f, 20.0f});
    RectTransform& a = Child("a", {0.0f, 0.0f}, 100.0f, 40.0f);
    Child("b", {0.0f, 0.0f}, 100.0f, 40.0f);
    RectTransform& c = Child("c", {0.0f, 0.0f}, 100.0f, 30.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect);

    ExpectBox(Box(a, *groupRect), {0.0f, 260.0f, 100.0f, 40.0f});
    // Two children take 210 of 250 and a third would need 320, so it wraps. Its y is 300 - 40 - 20
    // - 30 = 210.
    ExpectBox(Box(c, *groupRect), {0.0f, 210.0f, 100.0f, 30.0f});
    EXPECT_FLOAT_EQ(flow.preferredHeight(), 90.0f);
}

TEST_F(LayoutGroupTest, CanvasRebuildsOnlyWhenTheLayoutsInputsChange)
{
    auto& group = MakeGroup<VerticalLayoutGroup>({200.0f, 300.0f});
    group.SetChildForceExpandHeight(false);
    RectTransform& first = Child("first", {0.0f, 0.0f}, -1.0f, 50.0f);
    harness.Step(2);
    ExpectBox(Box(first, *groupRect), {0.0f, 250.0f, 200.0f, 50.0f});

    // A hand-made move (a tween, say) is left alone.
    first.SetAnchoredPosition(first.anchoredPosition() + Vector2{0.0f, 30.0f});
    harness.Step();
    EXPECT_NEAR(Box(first, *groupRect).y, 280.0f, 1e-3f);

    // A new child, or a child's new size, lays the group out again.
    RectTransform& added = Child("added", {0.0f, 0.0f}, -1.0f, 40.0f);
    harness.Step();
    // The rebuild also undoes the hand-made move, bringing first back from 280 to 250.
    ExpectBox(Box(first, *groupRect), {0.0f, 250.0f, 200.0f, 50.0f});
    ExpectBox(Box(added, *groupRect), {0.0f, 210.0f, 200.0f, 40.0f});
    // The setter marks nothing dirty; the group finds the new height through its signature, and
    // added moves to 300 - 70 - 40 = 190.
    first.gameObject().GetComponent<LayoutElement>()->SetPreferredHeight(70.0f);
    harness.Step();
    ExpectBox(Box(added, *groupRect), {0.0f, 190.0f, 200.0f, 40.0f});

    // Hidden children leave the layout.
    first.gameObject().SetActive(false);
    harness.Step();
    ExpectBox(Box(added, *groupRect), {0.0f, 260.0f, 200.0f, 40.0f});
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsWithItsRows)
{
    auto& list = MakeGroup<VerticalLayoutGroup>({200.0f, 10.0f});
    list.SetChildForceExpandHeight(false);
    list.SetSpacing(10.0f);
    auto& fitter = groupRect->gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i)
        Child("row" + std::to_string(i), {0.0f, 0.0f}, -1.0f, 60.0f);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*groupRect);
    // Four rows and three gaps give 4 * 60 + 3 * 10 = 270, whatever the starting height of 10.
    EXPECT_FLOAT_EQ(groupRect->rect().height, 270.0f);
}

} // namespace
} // namespace Engine::UI
