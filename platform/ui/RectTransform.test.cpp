/*
 * Checks rectangle placement in numbers on a small tree of a panel and a badge. The fixture builds
 * a fresh pair for each test, which then resizes, moves, reparents or rotates part of it and reads
 * back positions and corners. The expected values follow from the panel's extents, -200 to 200
 * across and -100 to 100 up, and from the corner order, where index 0 is lower-left and 2 is
 * upper-right.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/testing/Harness.h"

#include <gtest/gtest.h>

namespace Engine::UI
{
namespace
{

// Leaves z unchecked.
void ExpectNear(Vector3 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 400 x 200 panel centred on the origin with a 50 x 20 badge in its upper-right corner,
// inset by 10.
class RectTransformTest : public ::testing::Test
{
protected:
    RectTransformTest()
    {
        GameObject& root = harness.activeScene().CreateGameObject("panel");
        panel = &RectTransform::Of(root);
        panel->SetSizeDelta({400.0f, 200.0f});
        badge = &RectTransform::Create(root, "badge");
        badge->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        badge->SetPivot({1.0f, 1.0f});
        badge->SetSizeDelta({50.0f, 20.0f});
        // The pivot is the badge's upper-right corner, so that corner lands at (200 - 10, 100 -
        // 10) = (190, 90).
        badge->SetAnchoredPosition({-10.0f, -10.0f});
    }

    Testing::Harness harness;
    RectTransform* panel = nullptr;
    RectTransform* badge = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle)
{
    const auto corners = badge->GetWorldCorners();
    // The badge's size taken from its pivot: (190 - 50, 90 - 20).
    ExpectNear(corners[0], {140.0f, 70.0f});
    ExpectNear(corners[2], {190.0f, 90.0f});
    EXPECT_EQ(badge->rect(), Rect(-50.0f, -20.0f, 50.0f, 20.0f));
    ExpectNear(badge->transform().localPosition(), {190.0f, 90.0f});
}

TEST_F(RectTransformTest, ChildStaysAnchoredWhenTheParentResizes)
{
    panel->SetSizeDelta({600.0f, 300.0f});
    ExpectNear(badge->anchoredPosition(), {-10.0f, -10.0f});
    // The panel's corner is now at (300, 150), and the inset of 10 still holds.
    ExpectNear(badge->GetWorldCorners()[2], {290.0f, 140.0f});
    // The world position follows at once, not only through the rectangle's own getters.
    ExpectNear(badge->transform().position(), {290.0f, 140.0f});
}

TEST_F(RectTransformTest, StretchedAnchorsFollowTheParentsSize)
{
    RectTransform& fill = RectTransform::Create(panel->gameObject(), "fill");
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With stretched anchors a negative delta is the total margin: 400 - 20 = 380, which leaves 10
    // on each side.
    fill.SetSizeDelta({-20.0f, -20.0f});
    fill.SetAnchoredPosition({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(fill.rect().width, 380.0f);
    panel->SetSizeDelta({100.0f, 50.0f});
    EXPECT_FLOAT_EQ(fill.rect().width, 80.0f);
    EXPECT_FLOAT_EQ(fill.rect().height, 30.0f);
    // The panel's corner at (-50, -25) plus the margin of 10.
    ExpectNear(fill.GetWorldCorners()[0], {-40.0f, -15.0f});
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition)
{
    badge->transform().SetLocalPosition({150.0f, 50.0f, 0.0f});
    // (150, 50) less the anchor point (200, 100).
    ExpectNear(badge->anchoredPosition(), {-50.0f, -50.0f});
    badge->transform().SetPosition({0.0f, 0.0f, 0.0f});
    ExpectNear(badge->anchoredPosition(), {-200.0f, -100.0f});
}

TEST_F(RectTransformTest, ReparentingKeepsAnchoredOrWorldPlacementAsAsked)
{
    GameObject& other = harness.activeScene().CreateGameObject("other");
    RectTransform& wide = RectTransform::Of(other);
    wide.SetSizeDelta({1000.0f, 1000.0f});
    wide.transform().SetPosition({5000.0f, 0.0f, 0.0f});

    badge->transform().SetParent(&other.transform(), false);
    // The local position was left alone, so only the reference changed, to (500, 500). The local
    // position becomes (490, 490), and the parent's 5000 is added to x.
    ExpectNear(badge->anchoredPosition(), {-10.0f, -10.0f});
    ExpectNear(badge->transform().position(), {5490.0f, 490.0f});

    badge->transform().SetParent(&panel->transform(), true);
    ExpectNear(badge->transform().position(), {5490.0f, 490.0f});
    // This time the world position was kept, so the anchored position follows it: (5490, 490) less
    // (200, 100).
    ExpectNear(badge->anchoredPosition(), {5290.0f, 390.0f});
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndKeepTheOther)
{
    // The offset was (-60, -30), so it changes by (-40, -10) and the size grows from 50 x 20 to 90
    // x 30.
    badge->SetOffsetMin({-100.0f, -40.0f});
    ExpectNear(badge->offsetMax(), {-10.0f, -10.0f});
    ExpectNear(badge->sizeDelta(), {90.0f, 30.0f});
    ExpectNear(badge->GetWorldCorners()[0], {100.0f, 60.0f});
}

TEST_F(RectTransformTest, InsetFromAnEdgeAnchorsToThatEdge)
{
    RectTransform& bar = RectTransform::Create(panel->gameObject(), "bar");
    bar.SetInsetAndSizeFromParentEdge(Edge::Top, 5.0f, 30.0f);
    // The second call must leave the vertical placement of the first intact. Left is -200 + 15 =
    // -185 and right 60 further on; top is 100 - 5 = 95 and bottom 30 below.
    bar.SetInsetAndSizeFromParentEdge(Edge::Left, 15.0f, 60.0f);
    const auto corners = bar.GetWorldCorners();
    ExpectNear(corners[1], {-185.0f, 95.0f});
    ExpectNear(corners[3], {-125.0f, 65.0f});
}

TEST_F(RectTransformTest, RotationAndScaleReachTheWorldCorners)
{
    panel->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    panel->transform().SetLocalEulerZ(90.0f);
    // (190, 90) turned a quarter anticlockwise and doubled.
    ExpectNear(badge->GetWorldCorners()[2], {-180.0f, 380.0f});
}

} // namespace
} // namespace Engine::UI
