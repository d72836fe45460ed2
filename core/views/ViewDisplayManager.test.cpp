/*
 * Drives the display queue through real views in a scene and checks which view is active, what the
 * overlay's panels were asked, which sounds started and which screens were reported. The tests act
 * through the views' own Show, Hide and Close as well as through the queue, because the two paths
 * differ in taps and in destruction. Several tests clear a journal just before the step they
 * examine, so that its exact entries can be compared.
 */
#include "core/views/ViewDisplayManager.h"

#include "core/views/ViewsFixture.test.h"
#include "platform/engine/LogType.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

namespace Kestrix::Views::Tests
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DisplayQueueTest : public ViewsFixture
{
protected:
    bool Active(const PlainView& view) const { return view.gameObject().activeSelf(); }
};

TEST_F(DisplayQueueTest, TheHigherPriorityIsOnTopWhicheverComesFirst)
{
    // In the second round the list goes from [high 2] to [high 2, low 1] and the sort turns it
    // into [low 1, high 2], so the result matches the first round.
    for (const bool lowFirst : {true, false})
    {
        SCOPED_TRACE(lowFirst ? "priority 1 first" : "priority 2 first");
        PlainView& low = MakeView(lowFirst ? "LowA" : "LowB", 1);
        PlainView& high = MakeView(lowFirst ? "HighA" : "HighB", 2);
        (lowFirst ? low : high).Show();
        (lowFirst ? high : low).Show();
        EXPECT_TRUE(Active(high));
        EXPECT_FALSE(Active(low));
        EXPECT_EQ(display->ActiveViewName(), high.ViewName());
        EXPECT_TRUE(overlay->IsActive());

        high.Hide();
        EXPECT_TRUE(Active(low));
        EXPECT_FALSE(Active(high));
        EXPECT_EQ(display->ActiveViewName(), low.ViewName());
        EXPECT_TRUE(overlay->IsActive());
        // Empties the queue for the next round; a view left listed would take part in it.
        low.Hide();
    }
}

TEST_F(DisplayQueueTest, HidingTheLastViewEmptiesTheQueueAndReportsTheGameScreen)
{
    EnableScreenNames();
    PlainView& view = MakeView("Journal");
    view.Show();
    // One entry although the view's Show runs twice: the nested call finds the view listed and
    // returns before the report.
    EXPECT_THAT(analytics.screens, ElementsAre("Journal"));
    EXPECT_FALSE(display->NothingDisplayed());

    view.Hide();
    EXPECT_TRUE(display->NothingDisplayed());
    EXPECT_EQ(display->ActiveViewName(), "");
    EXPECT_FALSE(overlay->IsActive());
    EXPECT_FALSE(Active(view));
    EXPECT_THAT(analytics.screens, ElementsAre("Journal", "Tarnwick"));
}

TEST_F(DisplayQueueTest, ScreenNamesStayUnreportedWhileTheSwitchIsOff)
{
    PlainView& view = MakeView("Journal");
    view.Show();
    view.Hide();
    EXPECT_THAT(analytics.screens, IsEmpty());
}

TEST_F(DisplayQueueTest, TheTopViewChoosesThePromotionTheBannerOrNeither)
{
    struct Case
    {
        bool promo;
        bool banner;
        const char* last;
    };
    // Promotion wins when a view supports both, hence {true, true} ends in "show promo". The queue
    // first hides both panels in each case, so the last row has "hide promo" twice.
    const Case cases[] = {
        {true, true, "show promo"},
        {true, false, "show promo"},
        {false, true, "show banner"},
        {false, false, "hide promo"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.last);
        PlainView& view = MakeView("View");
        view.SetSupportsPromo(c.promo);
        view.SetSupportsBanner(c.banner);
        overlayJournal.clear();
        display->Show(view);
        EXPECT_THAT(overlayJournal, ElementsAre("hide banner", "hide promo", c.last));
        view.Hide();
    }
}

TEST_F(DisplayQueueTest, TheNextViewComesBackWithTheOverlayPanelsAsTheyWere)
{
    PlainView& below = MakeView("Below", 1);
    PlainView& top = MakeView("Top", 2);
    below.SetSupportsBanner(true);
    top.SetSupportsPromo(true);
    below.Show();
    top.Show();
    overlayJournal.clear();
    top.Hide();
    EXPECT_TRUE(Active(below));
    // The top left the promotion up and the view below supports the banner, yet its Show returns
    // early in the queue, so neither panel is asked again.
    EXPECT_THAT(overlayJournal, IsEmpty());
    EXPECT_TRUE(overlay->IsActive());
}

TEST_F(DisplayQueueTest, CloseRemovesALowerViewSilentlyAndHidesTheTopWithoutDestroyingIt)
{
    PlainView& lower = MakeView("Lower", 1);
    PlainView& top = MakeView("Top", 2);
    lower.Show();
    top.Show();
    sounds.clear();

    lower.Close();
    EXPECT_FALSE(Active(lower));
    EXPECT_TRUE(Active(top));
    EXPECT_THAT(sounds, IsEmpty());

    // Close on the top ends in the queue's Hide, which deactivates and pops; the destroy flag is
    // acted on by the view's own Hide, as a later test shows.
    top.SetDestroyOnClose(true);
    top.Close();
    harness.Step();
    EXPECT_FALSE(top.gameObject().IsMarkedForDestroy());
    EXPECT_TRUE(display->NothingDisplayed());
    EXPECT_FALSE(Active(lower)); // it had left the queue already
    EXPECT_FALSE(overlay->IsActive());
}

TEST_F(DisplayQueueTest, HidingALowerViewKeepsItListedUntilTheViewsAboveLeave)
{
    PlainView& lower = MakeView("Lower", 1);
    PlainView& top = MakeView("Top", 2);
    lower.Show();
    top.Show();
    // The lower view is not the top, so the list stays [Lower, Top] and DisplayNext finds it when
    // the top goes.
    lower.Hide();
    EXPECT_TRUE(Active(top));
    top.Hide();
    EXPECT_TRUE(Active(lower));
    EXPECT_EQ(display->ActiveViewName(), "Lower");
}

TEST_F(DisplayQueueTest, ShowingAListedLowerViewOnlyActivatesItAgain)
{
    PlainView& lower = MakeView("Lower", 1);
    PlainView& top = MakeView("Top", 2);
    lower.Show();
    top.Show();
    overlayJournal.clear();
    sounds.clear();

    lower.Show();
    EXPECT_TRUE(Active(lower));
    EXPECT_TRUE(Active(top));
    EXPECT_EQ(display->ActiveViewName(), "Top");
    EXPECT_THAT(overlayJournal, IsEmpty());
    // One tap from the view's own Show; the queue returned early and did not call Show a second
    // time.
    EXPECT_EQ(Count("tap"), 1);

    // The queue's own Show of a listed view changes nothing at all.
    display->Show(top);
    EXPECT_THAT(overlayJournal, IsEmpty());
}

TEST_F(DisplayQueueTest, AViewReachingTheTopThroughItsShowTapsTwiceAndAQueuedOneOnce)
{
    PlainView& shown = MakeView("Shown");
    shown.Show();
    // One tap for the call here and one for the Show that the queue makes on its new top.
    EXPECT_EQ(Count("tap"), 2);
    shown.Hide();

    sounds.clear();
    PlainView& queued = MakeView("Queued");
    queued.QueueForDisplay();
    EXPECT_TRUE(Active(queued));
    EXPECT_EQ(Count("tap"), 1);
    EXPECT_THAT(harness.Messages(Engine::LogType::Log),
                ::testing::Contains(::testing::HasSubstr("QueueForDisplay")));
}

TEST_F(DisplayQueueTest, TheLowestPriorityWaitsInactiveUntilTheTopLeaves)
{
    PlainView& top = MakeView("Top", 1);
    // The queue compares priorities with < and never subtracts them, so INT_MIN sorts lowest
    // without overflow.
    PlainView& survey = MakeView("Survey", INT_MIN);
    top.Show();
    survey.QueueForDisplay();
    EXPECT_FALSE(Active(survey));
    EXPECT_TRUE(Active(top));
    EXPECT_EQ(display->ActiveViewName(), "Top");
    top.Hide();
    EXPECT_TRUE(Active(survey));
}

TEST_F(DisplayQueueTest, EqualPrioritiesKeepTheirArrivalOrder)
{
    PlainView& first = MakeView("First");
    PlainView& second = MakeView("Second");
    first.Show();
    // Both have the default priority 1, and the stable sort keeps [First, Second], so the later
    // one is on top.
    second.Show();
    EXPECT_EQ(display->ActiveViewName(), "Second");
    second.Hide();
    EXPECT_EQ(display->ActiveViewName(), "First");
}

TEST_F(DisplayQueueTest, ADestroyedViewIsDroppedWithAnError)
{
    PlainView& gone = MakeView("Gone", 1);
    PlainView& other = MakeView("Other", 2);
    gone.Show();
    harness.runtime().Destroy(gone.gameObject());
    // After this step the queue's Ref to the view reads null; the next Show finds it at index 0,
    // logs it once and erases it.
    harness.Step();
    other.Show();
    EXPECT_THAT(harness.Messages(Engine::LogType::Error), ElementsAre("Null view in ViewDisplayManager"));
    other.Hide();
    EXPECT_TRUE(display->NothingDisplayed());
}

TEST_F(DisplayQueueTest, AQueuedViewDestroyedOnCloseLeavesAndGoesWithItsHide)
{
    PlainView& dialog = MakeView("Dialog", 2);
    PlainView& below = MakeView("Below", 1);
    below.Show();
    dialog.SetDestroyOnClose(true);
    dialog.QueueForDisplay();
    dialog.Hide();
    // Read before the step, since the reference must not be used once the object is gone.
    EXPECT_TRUE(dialog.gameObject().IsMarkedForDestroy());
    EXPECT_EQ(display->ActiveViewName(), "Below");
    harness.Step();
    below.Hide();
    EXPECT_TRUE(display->NothingDisplayed());
}

TEST_F(DisplayQueueTest, OnVisibleFiresOncePerActivationWhenACornerReachesTheScreen)
{
    PlainView& view = MakeView("View");
    auto& rect = Engine::UI::RectTransform::Of(view.gameObject());
    rect.SetAnchoredPosition({-2000.0f, 0.0f}); // wholly left of the screen
    int seen = 0;
    Engine::ScopedConnection visible = view.OnVisible().Add([&] { ++seen; });
    view.Show();
    harness.Step(2);
    EXPECT_EQ(seen, 0);

    // The view is 400 wide and the screen spans -540 to 540: with its centre at -730 the right
    // edge is at -530, 10 inside. At -2000 it was at -1800.
    rect.SetAnchoredPosition({-730.0f, 0.0f}); // only its right edge's corners are on screen
    harness.Step();
    EXPECT_EQ(seen, 1);
    harness.Step(3);
    EXPECT_EQ(seen, 1);

    view.SetActive(false);
    view.SetActive(true);
    harness.Step();
    EXPECT_EQ(seen, 2);
}

TEST_F(DisplayQueueTest, NewPopupsWaitUnderTheCameraCanvasAndNewPromptsShowAtOnce)
{
    IPopupDialogView& popup = display->NewPopupView();
    auto& popupView = dynamic_cast<PopupDialogView&>(popup);
    EXPECT_EQ(popupView.transform().parent(), &cameraCanvas->transform());
    EXPECT_TRUE(popupView.DestroyOnClose());
    EXPECT_EQ(Engine::UI::RectTransform::Of(popupView.gameObject()).anchoredPosition(),
              (Engine::Vector2{0.0f, -800.0f}));
    EXPECT_TRUE(display->NothingDisplayed());

    IUserPromptDialogView& prompt = display->NewUserPromptView();
    auto& promptView = dynamic_cast<UserPromptDialogView&>(prompt);
    EXPECT_EQ(promptView.transform().parent(), &cameraCanvas->transform());
    EXPECT_TRUE(promptView.DestroyOnClose());
    EXPECT_EQ(Engine::UI::RectTransform::Of(promptView.gameObject()).anchoredPosition(),
              (Engine::Vector2{0.0f, -250.0f}));
    // The prompt is already the top, as NewUserPromptView shows it itself.
    EXPECT_EQ(display->ActiveViewName(), "pnlUserPrompt(Clone)");
}

} // namespace
} // namespace Kestrix::Views::Tests
