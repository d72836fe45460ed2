/*
 * Drives a three-child carousel frame by frame and checks where it comes to rest and how large its
 * children are. The tests move the content, push it or pick an index, step the harness, then read
 * position, index or scale. Content moves opposite to its children, so the child at x = 600 is
 * centred when the content is at -600.
 */
#include "board/grid/BoardFixture.test.h"
#include "board/worlds/ScrollRectSnap.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Zoravel::Game::Tests
{
namespace
{

// A carousel with children at x = 0, 600 and 1200.
struct Carousel
{
    Carousel() : w(Setup()) {}

    BoardSetup Setup()
    {
        BoardSetup setup;
        setup.scene = [this](Engine::Scene& scene)
        {
            Engine::GameObject& canvas = scene.CreateGameObject("CameraCanvas");
            Engine::UI::RectTransform::Of(canvas);
            Engine::GameObject& view = Engine::UI::RectTransform::Create(canvas, "Scroll").gameObject();
            scroll = &view.AddComponent<Engine::UI::ScrollRect>();
            content = &Engine::UI::RectTransform::Create(view, "Content");
            scroll->SetContent(content);
            scroll->SetMovementType(Engine::UI::ScrollRect::MovementType::Unrestricted);
            scroll->SetVertical(false);
            for (int i = 0; i < 3; ++i)
            {
                auto& child = Engine::UI::RectTransform::Create(content->gameObject(), "Card" + std::to_string(i));
                child.SetSizeDelta({500.0f, 800.0f});
                child.SetAnchoredPosition({600.0f * static_cast<float>(i), 0.0f});
                children.push_back(&child);
            }
            snap = &view.AddComponent<UI::ScrollRectSnap>();
            snap->contentTransform = *content;
        };
        return setup;
    }

    float X() const { return content->anchoredPosition().x; }
    void MoveTo(float x) { content->SetAnchoredPosition({x, 0.0f}); }

    Engine::UI::ScrollRect* scroll = nullptr;
    Engine::UI::RectTransform* content = nullptr;
    std::vector<Engine::UI::RectTransform*> children;
    UI::ScrollRectSnap* snap = nullptr;
    // Declared last so that the pointers above already hold their null defaults when the scene
    // callback fills them; declared earlier, those defaults would overwrite what the callback
    // stored.
    BoardWorld w;
};

TEST(ScrollRectSnap, AfterADragItGlidesTheNearestChildToTheCentreInProportionToItsDistance)
{
    Carousel c;
    // 650 is 50 away from child 1 and 550 from child 2, so child 1 is nearest.
    c.MoveTo(-650.0f);
    c.snap->OnEndDrag();
    c.w.harness->Step();
    EXPECT_EQ(c.snap->CurrentIndex(), 1);
    EXPECT_GT(c.X(), -650.0f) << "still gliding: 50 / 300 x 0.2 s";
    EXPECT_LT(c.X(), -600.0f);
    // The glide takes 50 / 300 x 0.2 = 0.033 s, so another 0.05 s is enough to finish it.
    c.w.harness->StepSeconds(0.05);
    EXPECT_FLOAT_EQ(c.X(), -600.0f);
    // At distance 0 the child has the full increment: 1 + 0.2.
    EXPECT_FLOAT_EQ(c.children[1]->transform().localScale().x, 1.2f);
}

TEST(ScrollRectSnap, HalfwayBetweenTwoChildrenTheLaterWins)
{
    Carousel c;
    // 300 is equally far from the children at 0 and 600.
    c.MoveTo(-300.0f);
    c.snap->OnEndDrag();
    c.w.harness->StepSeconds(0.3);
    EXPECT_EQ(c.snap->CurrentIndex(), 1);
    EXPECT_FLOAT_EQ(c.X(), -600.0f);
}

TEST(ScrollRectSnap, APushScrollsOnUntilItSlowsBelowTheThresholdThenSnaps)
{
    Carousel c;
    c.snap->SetVelocity(-6400.0f, 0.0f);
    c.w.harness->Step();
    EXPECT_LT(c.X(), -50.0f) << "moving";
    EXPECT_EQ(c.snap->CurrentIndex(), 0) << "not snapped while fast";
    c.w.harness->StepSeconds(3.0);
    const float x = c.X();
    // Either later child is accepted, because the resting place depends on how the scroll view
    // slows down.
    EXPECT_TRUE(std::fabs(x + 600.0f) < 0.01f || std::fabs(x + 1200.0f) < 0.01f) << x;
    EXPECT_EQ(c.scroll->velocity().x, 0.0f);
}

TEST(ScrollRectSnap, WhileMovingChildrenNearTheCentreGrow)
{
    Carousel c;
    c.w.harness->Step();
    c.MoveTo(-175.0f);
    // A barely nonzero velocity counts as moving yet hardly shifts the content.
    c.scroll->SetVelocity({0.001f, 0.0f});
    c.w.harness->Step();
    // 175 is half of the 350 threshold, so half of the 0.2 increment applies.
    EXPECT_NEAR(c.children[0]->transform().localScale().x, 1.1f, 1e-3f);
    EXPECT_FLOAT_EQ(c.children[1]->transform().localScale().x, 1.0f) << "425 from the centre";
    // 950 - 600 = 350 lies exactly on the threshold, where growth has fallen to nothing.
    c.MoveTo(-950.0f);
    c.scroll->SetVelocity({0.001f, 0.0f});
    c.w.harness->Step();
    EXPECT_FLOAT_EQ(c.children[1]->transform().localScale().x, 1.0f) << "350 from the centre";
}

TEST(ScrollRectSnap, SetScrollIndexJumpsThereAtTheNextFrame)
{
    Carousel c;
    c.snap->SetScrollIndex(2);
    EXPECT_EQ(c.snap->CurrentIndex(), 2);
    c.w.harness->Step();
    EXPECT_FLOAT_EQ(c.X(), -1200.0f);
}

} // namespace
} // namespace Zoravel::Game::Tests
