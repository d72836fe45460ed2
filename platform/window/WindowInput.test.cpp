/*
 * Checks the letterbox arithmetic on its own and then WindowInput from raw SDL events to the
 * touches the game reads. The fixture joins a Harness, an EventSystem and a WindowInput on one
 * runtime; tests build events with its helpers, pass them to Handle and call Frame to step the
 * engine and collect touches. Lifecycle events are checked on the Application instead.
 */
#include "platform/window/WindowInput.h"

#include "platform/engine/Application.h"
#include "platform/engine/Device.h"
#include "platform/testing/Harness.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <set>

namespace Engine
{
namespace
{

// In the wide case the scale is 600 / 1920 = 0.3125, so the width is 1080 * 0.3125 = 337.5, held
// as 338 with (600 - 338) / 2 = 131 on each side. In the tall case the scale is 1 and (3840 -
// 1920) / 2 = 960 is left above and below.
TEST(LetterboxTest, FitsTheGameWholeAndCentredWithItsAspect)
{
    struct Case
    {
        int outputWidth;
        int outputHeight;
        Rect viewport;
    };
    // A 1080 x 1920 portrait game.
    const Case cases[] = {
        {540, 960, {0.0f, 0.0f, 540.0f, 960.0f}},      // the same aspect: no bars
        {600, 600, {131.0f, 0.0f, 338.0f, 600.0f}},    // wider: bars left and right
        {1080, 3840, {0.0f, 960.0f, 1080.0f, 1920.0f}} // taller: bars above and below
    };
    for (const Case& c : cases)
    {
        const Letterbox box(1080, 1920, c.outputWidth, c.outputHeight);
        EXPECT_EQ(box.viewport(), c.viewport) << c.outputWidth << "x" << c.outputHeight;
        // The game's corners land on the viewport's, upside down (screen y grows upwards).
        const Vector2 lowerLeft = box.ToOutput({0.0f, 0.0f});
        // Half a pixel of slack covers the viewport's rounding to whole pixels.
        EXPECT_NEAR(lowerLeft.x, c.viewport.xMin(), 0.5f);
        EXPECT_NEAR(lowerLeft.y, c.viewport.yMax(), 0.5f);
        const Vector2 back = box.ToScreen(box.ToOutput({300.0f, 1500.0f}));
        EXPECT_NEAR(back.x, 300.0f, 1e-3f);
        EXPECT_NEAR(back.y, 1500.0f, 1e-3f);
    }
}

// A 1080 x 1920 game in a 300 x 300 point window drawn at 600 x 600 pixels (HiDPI).
class WindowInputTest : public ::testing::Test
{
protected:
    WindowInputTest()
    {
        harness.runtime().device().SetScreenSize(1080, 1920);
        // Two pixels per point; the game covers pixels 131 to 469 across, which is points 65.5 to
        // 234.5. The positions in the tests rely on this.
        input.SetView(Letterbox(1080, 1920, 600, 600), {300.0f, 300.0f});
    }

    // SDL_Event is a union, and motion and button events lay out their fields differently, so the
    // position goes into the member that matches the type.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        }
        else
        {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
            event.button.which = which;
        }
        return event;
    }

    // x and y are shares of the window, not points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event Window(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // The touches the game sees after one frame.
    std::vector<Touch> Frame()
    {
        harness.Step();
        return events.touches();
    }

    // Order matters: events and input take the harness's runtime, and input also takes events, so
    // each must be built after what it refers to.
    Testing::Harness harness;
    EventSystem events{harness.runtime()};
    WindowInput input{harness.runtime(), events};
};

TEST_F(WindowInputTest, TheMouseIsAFingerOnTheGamesScreen)
{
    EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 150, 150)));
    auto touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    // Point 150 is the window's middle and so the game's, 540 by 960. One output pixel is 3.2
    // screen units, hence the tolerance of 4.
    EXPECT_NEAR(touches[0].position.x, 540.0f, 4.0f);
    EXPECT_NEAR(touches[0].position.y, 960.0f, 4.0f);

    // Dragged into the bar on the left, the pointer stays at the game's edge.
    input.Handle(Mouse(SDL_MOUSEMOTION, 10, 75));
    touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[0].position.x, 0.0f);
    // Point 75 is pixel 150 from the top, or 150 / 0.3125 = 480 units; measured from the bottom
    // that is 1920 - 480 = 1440.
    EXPECT_NEAR(touches[0].position.y, 1440.0f, 4.0f);

    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 75));
    touches = Frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and then gone.
    EXPECT_TRUE(Frame().empty());
}

TEST_F(WindowInputTest, PressesOutsideTheGameOtherButtonsAndTouchCopiesAreIgnored)
{
    // Point 20 is pixel 40, left of the game's edge at 131.
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 20, 150)));
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 150, 150, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 150, 150, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    // Moves and releases without a press are not pointers either.
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEMOTION, 150, 150)));
    EXPECT_FALSE(input.Handle(Mouse(SDL_MOUSEBUTTONUP, 150, 150)));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(WindowInputTest, FingersTakeTheFreePointerIdsAndFocusLossReleasesThem)
{
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 150, 150));
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    input.Handle(Finger(SDL_FINGERDOWN, 78, 0.5f, 0.75f));
    auto touches = Frame();
    ASSERT_EQ(touches.size(), 3u);
    std::set<int> ids;
    for (const Touch& touch : touches)
        ids.insert(touch.fingerId);
    // Compared as a set, so the order in which touches are listed does not matter.
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2}));

    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(harness.runtime().application().isFocused());
    touches = Frame();
    // The released touches are still listed in the next frame, now as ended, so the game can react
    // to them.
    ASSERT_EQ(touches.size(), 3u);
    for (const Touch& touch : touches)
        EXPECT_EQ(touch.phase, TouchPhase::Ended);
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(harness.runtime().application().isFocused());
}

TEST_F(WindowInputTest, MinimisingPausesAndClosingQuits)
{
    Application& app = harness.runtime().application();
    input.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(app.isPaused());
    input.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(app.isPaused());
    // Checked before the quit event, to show that pausing and resuming do not ask to quit.
    EXPECT_FALSE(app.isQuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(input.Handle(quit));
    EXPECT_TRUE(app.isQuitRequested());
}

TEST_F(WindowInputTest, WindowPointsAndScreenPointsMapBothWays)
{
    const Vector2 window = input.WindowPointOf({1000.0f, 100.0f});
    const auto screen = input.ScreenPointAt(window);
    ASSERT_TRUE(screen);
    EXPECT_NEAR(screen->x, 1000.0f, 1e-2f);
    EXPECT_NEAR(screen->y, 100.0f, 1e-2f);
    // Point 299 is pixel 598, in the bar to the right of 469.
    EXPECT_FALSE(input.ScreenPointAt({299.0f, 10.0f}));
}

} // namespace
} // namespace Engine
