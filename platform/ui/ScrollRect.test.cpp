/*
 * Checks scrolling by calling Advance in fixed steps, so results do not depend on real frame
 * times. Each test sets a velocity, position or mode on the shared fixture and then compares the
 * content's y or the normalized position with values worked out from the 900 hidden units.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine::UI
{
namespace
{

// A 300 x 300 view on a 300 x 1200 list, showing the list's top (content y -900); the content
// may move between -900 (top shown) and 0 (bottom shown).
class ScrollRectTest : public ::testing::Test
{
protected:
    ScrollRectTest()
    {
        Canvas& canvas = Testing::CreateCanvas(harness.activeScene(), "canvas");
        RectTransform& view =
            Testing::CreateRect(canvas.gameObject(), "view", {0.0f, 0.0f}, {300.0f, 300.0f});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        // The content is a child of the view, and no viewport is set, so the view's own rectangle
        // serves as the visible area.
        content = &Testing::CreateRect(view.gameObject(), "content", {0.0f, -900.0f}, {300.0f, 1200.0f});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }

    float Y() const { return content->anchoredPosition().y; }
    void Run(float seconds, float step = 0.02f)
    {
        // The small slack absorbs rounding in the running sum, which could otherwise add an extra
        // step.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            scroll->Advance(step);
    }

    Testing::Harness harness;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndSlowsItByTheDecelerationRate)
{
    scroll->SetVelocity({0.0f, 1000.0f});
    Run(1.0f);
    // Speed keeps decelerationRate of itself per second: 0.135 by default.
    EXPECT_NEAR(scroll->velocity().y, 135.0f, 3.0f);
    const float afterOneSecond = Y();
    // It travelled about the integral of 1000 * 0.135^t over a second, 432 units (a little less
    // in steps).
    EXPECT_NEAR(afterOneSecond + 900.0f, 1000.0f * (1.0f - 0.135f) / -std::log(0.135f), 15.0f);
    // From 135 the speed falls below the cut-off of 1 after about 2.5 seconds, so three are enough
    // to stop it. The whole glide covers roughly 490 units and ends short of the bottom edge.
    Run(3.0f);
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f, 0.0f));
    EXPECT_GT(Y(), afterOneSecond);
    EXPECT_LT(Y(), 0.0f);

    scroll->SetDecelerationRate(0.5f);
    // About 430 units back down from around -410 stays above -900, so the spring does not disturb
    // the measured speed.
    scroll->SetVelocity({0.0f, -600.0f});
    Run(1.0f);
    EXPECT_NEAR(scroll->velocity().y, -300.0f, 6.0f);
}

TEST_F(ScrollRectTest, OnlyEnabledAxesMoveAndInertiaCanBeOff)
{
    const float x = content->anchoredPosition().x;
    // The speed exists on the disabled axis, but the content's x is restored on every move.
    scroll->SetVelocity({500.0f, 0.0f});
    Run(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, x);
    scroll->SetInertia(false);
    scroll->SetVelocity({0.0f, 500.0f});
    // Without inertia the first step zeroes the speed before it moves anything.
    Run(0.5f);
    EXPECT_FLOAT_EQ(Y(), -900.0f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAndClampedContentStopsAtTheEdge)
{
    // This is 150 past the bottom edge, so the spring has to bring the content back to 0.
    content->SetAnchoredPosition({0.0f, 150.0f});
    Run(1.0f);
    EXPECT_NEAR(Y(), 0.0f, 0.05f);
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f, 0.0f));

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    content->SetAnchoredPosition({0.0f, -500.0f});
    // The first step covers about 96 units, so the content meets the edge after about six steps
    // and is held there for the rest.
    scroll->SetVelocity({0.0f, 5000.0f});
    Run(0.5f);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop)
{
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(Y(), -450.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.5f);
}

} // namespace
} // namespace Engine::UI
