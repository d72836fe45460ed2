/*
 * Checks pointer input end to end on a simulated screen: which object a point hits, which handlers
 * then run and in what order, and which touches and gestures each frame reports. The fixture
 * builds the camera, and its helpers add panels and tiles that carry a Recorder. Recorders append
 * to one shared log, so a test acts through the pointer driver, or through the event system
 * itself, and compares the log with the exact sequence. Tests clear the log between scenarios,
 * because entries otherwise add up. Reported input is only queued, so a frame must run before its
 * effects can be seen.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/Harness.h"
#include "platform/testing/PointerDriver.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes what reaches it as "<name>:<event>".
class Recorder final : public Behaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IMouseHandler
{
public:
    // The log is held by reference and must outlive the recorder. The name is taken by value and
    // moved in, so callers can go on using theirs.
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnPointerDown(PointerEventData&) override { log_.push_back(name_ + ":down"); }
    void OnPointerUp(PointerEventData&) override { log_.push_back(name_ + ":up"); }
    void OnPointerClick(PointerEventData&) override { log_.push_back(name_ + ":click"); }
    void OnMouseDown() override { log_.push_back(name_ + ":mouseDown"); }
    void OnMouseUp() override { log_.push_back(name_ + ":mouseUp"); }
    void OnMouseDrag() override { log_.push_back(name_ + ":mouseDrag"); }
    void OnMouseUpAsButton() override { log_.push_back(name_ + ":mouseUpAsButton"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// A 1000 x 1000 screen; a main camera showing world (-5, -5) to (5, 5), 100 pixels per unit.
class EventSystemTest : public ::testing::Test
{
protected:
    // The event system needs the harness's runtime and the driver needs both, so this relies on
    // the member order below: harness, then events, then pointer.
    EventSystemTest() : events(harness.runtime()), pointer(harness, events)
    {
        harness.runtime().device().SetScreenSize(1000, 1000);
        GameObject& eye = scene().CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
        // The size is half the visible height: 10 units over 1000 pixels. World (0, 0) is
        // therefore pixel (500, 500), and world x 0.2 is pixel 520.
        eye.AddComponent<Camera>().SetOrthographicSize(5.0f);
    }

    Scene& scene() { return harness.activeScene(); }

    // The position is the lower left corner measured from the parent's lower left corner, so {150,
    // 150} with size {300, 50} covers x 150 to 450 and y 150 to 200. The image is what catches
    // raycasts; it is returned so that a test can switch that off or reach the object.
    UI::Image& Panel(GameObject& parent, std::string name, Vector2 position, Vector2 size)
    {
        UI::RectTransform& rect = Testing::CreateRect(parent, name, position, size);
        auto& image = rect.gameObject().AddComponent<UI::Image>();
        rect.gameObject().AddComponent<Recorder>(log, name);
        return image;
    }

    // The collider makes the tile hittable, while the sprite renderer supplies the sorting order
    // that ranks overlapping tiles. The recorder hears both the pointer events and the mouse
    // callbacks.
    GameObject& Tile(std::string name, Vector3 position, int sortingOrder = 0)
    {
        GameObject& tile = scene().CreateGameObject(name);
        tile.transform().SetPosition(position);
        tile.AddComponent<BoxCollider2D>();
        tile.AddComponent<SpriteRenderer>().SetSortingOrder(sortingOrder);
        tile.AddComponent<Recorder>(log, name);
        return tile;
    }

    // An empty name covers both no hit at all and a hit whose object reference is empty, so a
    // failed expectation prints a readable name instead of dereferencing nothing.
    std::string TopmostAt(Vector2 screen) const
    {
        const auto hit = events.RaycastTopmost(screen);
        return hit && hit->object ? hit->object->name() : "";
    }

    // Declared before the harness so that it is destroyed after it: the recorders in the scene
    // keep references to this vector.
    std::vector<std::string> log;
    Testing::Harness harness;
    EventSystem events;
    Testing::PointerDriver pointer;
};

TEST_F(EventSystemTest, TopmostTargetFollowsCanvasSortingThenHierarchy)
{
    // The front canvas is created first, so its panel wins through sorting order 5 against 0 and
    // not through a later place in the scene.
    UI::Canvas& front = Testing::CreateCanvas(scene(), "front", UI::RenderMode::ScreenSpaceOverlay, 5);
    UI::Canvas& back = Testing::CreateCanvas(scene(), "back", UI::RenderMode::ScreenSpaceOverlay, 0);
    Panel(front.gameObject(), "dialog", {100.0f, 100.0f}, {200.0f, 200.0f});
    Panel(back.gameObject(), "background", {0.0f, 0.0f}, {1000.0f, 1000.0f});
    Panel(back.gameObject(), "hud", {150.0f, 150.0f}, {300.0f, 50.0f});

    // All three panels cover this point. At x 400 the dialog, which ends at 300, is gone, and hud
    // beats background as the later sibling on the same canvas.
    EXPECT_EQ(TopmostAt({200.0f, 170.0f}), "dialog");
    EXPECT_EQ(TopmostAt({400.0f, 170.0f}), "hud");
    EXPECT_EQ(TopmostAt({700.0f, 700.0f}), "background");
    // With -1 against 0 the whole front canvas drops behind the back one, so the dialog loses to
    // hud at the same point as before.
    front.SetSortingOrder(-1);
    EXPECT_EQ(TopmostAt({200.0f, 170.0f}), "hud");
}

TEST_F(EventSystemTest, GroupsMasksAndSwitchesLetRaycastsThrough)
{
    UI::Canvas& canvas = Testing::CreateCanvas(scene(), "canvas");
    // The floor fills the screen and comes first, so each later panel would cover it. Hitting the
    // floor at a panel's place proves that the panel let the ray through.
    Panel(canvas.gameObject(), "floor", {0.0f, 0.0f}, {1000.0f, 1000.0f});
    UI::Image& glass = Panel(canvas.gameObject(), "glass", {0.0f, 0.0f}, {100.0f, 100.0f});
    UI::Image& hidden = Panel(canvas.gameObject(), "hidden", {100.0f, 0.0f}, {100.0f, 100.0f});
    UI::Image& ghost = Panel(canvas.gameObject(), "ghost", {200.0f, 0.0f}, {100.0f, 100.0f});
    UI::Image& window = Panel(canvas.gameObject(), "window", {400.0f, 400.0f}, {100.0f, 100.0f});
    window.gameObject().AddComponent<UI::Mask>();
    // Relative to the window at x 400 this child spans x 300 to 600, while the mask shows only 400
    // to 500.
    Panel(window.gameObject(), "wide", {-100.0f, 0.0f}, {300.0f, 100.0f});

    glass.SetRaycastTarget(false);
    hidden.gameObject().SetActive(false);
    ghost.gameObject().AddComponent<UI::CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(TopmostAt({50.0f, 50.0f}), "floor");
    EXPECT_EQ(TopmostAt({150.0f, 50.0f}), "floor");
    EXPECT_EQ(TopmostAt({250.0f, 50.0f}), "floor");
    // The ghost lets the ray through, but the floor below it is UI as well, so the point still
    // counts as over UI.
    EXPECT_TRUE(events.IsPointerOverUI(Vector2{250.0f, 50.0f}));
    // The child sticks out of its mask: only the part inside catches the pointer.
    EXPECT_EQ(TopmostAt({450.0f, 450.0f}), "wide");
    // x 350 lies within the child's own rectangle but left of the mask's edge at 400.
    EXPECT_EQ(TopmostAt({350.0f, 450.0f}), "floor");
}

TEST_F(EventSystemTest, UiCoversCollidersAndCollidersSortByRendererThenDepth)
{
    Tile("low", {0.0f, 0.0f, 0.0f});
    Tile("high", {0.2f, 0.0f, 0.0f}, 3);
    Tile("near", {-3.0f, 0.0f, -1.0f});
    Tile("far", {-3.2f, 0.0f, 0.0f});
    // The screen centre is world (0, 0), where low is centred and high is only 0.2 away. Sorting
    // order 3 beats 0 although both have the same depth.
    EXPECT_EQ(TopmostAt({500.0f, 500.0f}), "high");
    // Pixel 210 is world x -2.9, where near and far overlap with equal sorting orders. Depth then
    // decides: z -1 is closer to the camera at z -10 than z 0.
    EXPECT_EQ(TopmostAt({210.0f, 500.0f}), "near");
    EXPECT_FALSE(events.IsPointerOverUI(Vector2{500.0f, 500.0f}));

    UI::Canvas& canvas = Testing::CreateCanvas(scene(), "canvas");
    // The panel covers pixels 450 to 550 around the centre, so the same point that hit a collider
    // now hits UI, whatever the collider's sorting order.
    Panel(canvas.gameObject(), "button", {450.0f, 450.0f}, {100.0f, 100.0f});
    EXPECT_EQ(TopmostAt({500.0f, 500.0f}), "button");
    EXPECT_TRUE(events.IsPointerOverUI(Vector2{500.0f, 500.0f}));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedObject)
{
    UI::Canvas& canvas = Testing::CreateCanvas(scene(), "canvas");
    Panel(canvas.gameObject(), "a", {0.0f, 0.0f}, {100.0f, 100.0f});
    Panel(canvas.gameObject(), "b", {200.0f, 0.0f}, {100.0f, 100.0f});

    // The log fixes the order too: the release is delivered before the click.
    pointer.Tap({50.0f, 50.0f});
    EXPECT_THAT(log, ElementsAre("a:down", "a:up", "a:click"));
    log.clear();

    // Pressed on a, released on b: a hears its release, nobody clicks.
    pointer.Drag({50.0f, 50.0f}, {250.0f, 50.0f}, 3);
    EXPECT_THAT(log, ElementsAre("a:down", "a:up"));
    log.clear();

    // Leaving and coming back before the release is still a click.
    pointer.Press({50.0f, 50.0f});
    // This goes far beyond the drag threshold of 10 pixels, yet the click is still expected. A
    // recorder handles no drag events, unlike the scroll view in a later test, so moving away does
    // not cost it the click.
    pointer.Move({500.0f, 500.0f});
    pointer.Move({60.0f, 60.0f});
    pointer.Release({60.0f, 60.0f});
    EXPECT_THAT(log, ElementsAre("a:down", "a:up", "a:click"));
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhenInteractable)
{
    UI::Canvas& canvas = Testing::CreateCanvas(scene(), "canvas");
    UI::RectTransform& rect =
        Testing::CreateRect(canvas.gameObject(), "Play", {0.0f, 0.0f}, {100.0f, 100.0f});
    rect.gameObject().AddComponent<UI::Image>();
    auto& button = rect.gameObject().AddComponent<UI::Button>();
    int clicks = 0;
    // Release keeps the handler attached after the temporary connection ends. The handler refers
    // to a local counter, so the button must not be clicked once the test body has returned.
    button.onClick().Add([&] { ++clicks; }).Release();

    // Tapping by path reports whether the object was found, which the missing path at the end
    // checks from the other side.
    EXPECT_TRUE(pointer.Tap("canvas/Play"));
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    pointer.Tap({50.0f, 50.0f});
    // Press reaches the button without any pointer input, so the button itself has to honour the
    // switch. The count stays at 1 after both the tap and this call.
    button.Press();
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // The group sits on the canvas, above the button: switching it off blocks the button although
    // the button's own switch is on again.
    auto& group = canvas.gameObject().AddComponent<UI::CanvasGroup>();
    group.SetInteractable(false);
    pointer.Tap({50.0f, 50.0f});
    EXPECT_EQ(clicks, 1);
    group.SetInteractable(true);
    pointer.Tap({50.0f, 50.0f});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(pointer.Tap("canvas/Missing"));
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheButtonUnderTheFinger)
{
    UI::Canvas& canvas = Testing::CreateCanvas(scene(), "canvas");
    UI::RectTransform& view =
        Testing::CreateRect(canvas.gameObject(), "view", {0.0f, 0.0f}, {300.0f, 300.0f});
    view.gameObject().AddComponent<UI::Image>();
    auto& scroll = view.gameObject().AddComponent<UI::ScrollRect>();
    // The content's top edge is at -900 + 1200 = 300, level with the top of the view. The row at
    // 1000 inside it therefore shows at y 100 to 200, under the press at (150, 150).
    UI::RectTransform& content =
        Testing::CreateRect(view.gameObject(), "content", {0.0f, -900.0f}, {300.0f, 1200.0f});
    scroll.SetContent(&content);
    Panel(content.gameObject(), "row", {0.0f, 1000.0f}, {300.0f, 100.0f});
    int endDrags = 0;
    ScopedConnection ended = scroll.onEndDrag().Add([&](PointerEventData&) { ++endDrags; });

    pointer.Drag({150.0f, 150.0f}, {150.0f, 250.0f}, 4);
    // The row hears its press and release but no click, because the scroll view above it took over
    // the drag.
    EXPECT_THAT(log, ElementsAre("row:down", "row:up"));
    EXPECT_EQ(endDrags, 1);
    // The content follows the finger from where the drag began (past the drag threshold).
    EXPECT_GT(content.anchoredPosition().y, -900.0f + 70.0f);
}

TEST_F(EventSystemTest, CollidersGetTheMouseCallbacks)
{
    Tile("butterfly", {0.0f, 0.0f, 0.0f});
    pointer.Press({500.0f, 500.0f});
    pointer.Move({520.0f, 500.0f});
    pointer.Release({520.0f, 500.0f});
    // For each press and release the pointer handlers run before the mouse callbacks, and the
    // click comes before mouseUp. Pixel 520 is only 0.2 units from the tile's centre, so the
    // release still counts as a button press.
    EXPECT_THAT(log, ElementsAre("butterfly:down", "butterfly:mouseDown", "butterfly:mouseDrag",
                                 "butterfly:mouseDrag", "butterfly:up", "butterfly:click",
                                 "butterfly:mouseUp", "butterfly:mouseUpAsButton"));
    log.clear();
    // Released away from it: up, but not as a button.
    pointer.Press({500.0f, 500.0f});
    // No Move is reported here, yet one mouseDrag is expected: the callback does not depend on a
    // separate move report. The click is missing along with mouseUpAsButton.
    pointer.Release({900.0f, 900.0f});
    EXPECT_THAT(log, ElementsAre("butterfly:down", "butterfly:mouseDown", "butterfly:mouseDrag",
                                 "butterfly:up", "butterfly:mouseUp"));
}

TEST_F(EventSystemTest, SyntheticEventsGoStraightToTheTargetsHandlers)
{
    UI::Canvas& canvas = Testing::CreateCanvas(scene(), "canvas");
    // This button has no image and so nothing for a raycast to catch. Synthetic events skip the
    // raycast and still reach it.
    UI::RectTransform& rect =
        Testing::CreateRect(canvas.gameObject(), "okButton", {0.0f, 0.0f}, {100.0f, 100.0f});
    auto& button = rect.gameObject().AddComponent<UI::Button>();
    GameObject& caption =
        Testing::CreateRect(rect.gameObject(), "caption", {0.0f, 0.0f}, {10.0f, 10.0f}).gameObject();
    int clicks = 0;
    button.onClick().Add([&] { ++clicks; }).Release();
    GameObject& tile = Tile("tile", {0.0f, 0.0f, 0.0f});

    // The caption has no handler of its own: the button above it takes the click.
    EXPECT_TRUE(events.SendPointerClick(caption));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.SendPointerDown(tile));
    EXPECT_TRUE(events.SendPointerUp(tile));
    // Only pointer events are logged. The mouse callbacks, which real input also gives a tile, are
    // not part of a synthetic press.
    EXPECT_THAT(log, ElementsAre("tile:down", "tile:up"));
    // The canvas has no handler and there is none above it, so the search ends without a receiver.
    EXPECT_FALSE(events.SendPointerDown(canvas.gameObject()));
    EXPECT_EQ(events.ScreenPointOf(tile), Vector2(500.0f, 500.0f));
}

TEST_F(EventSystemTest, GesturesAndTouchesFollowEveryFinger)
{
    std::vector<Vector2> ups;
    std::vector<Vector2> swipes;
    // The connections are declared after the vectors they write to, so they disconnect before the
    // vectors are destroyed.
    ScopedConnection up =
        events.fingerUp().Add([&](const Finger& finger) { ups.push_back(finger.screenPosition); });
    ScopedConnection swipe =
        events.fingerSwipe().Add([&](const Finger& finger) { swipes.push_back(finger.swipeScreenDelta()); });

    // Reports go straight to the event system and each is followed by one step, so every touch
    // phase can be seen in a frame of its own.
    events.PointerDown(0, {100.0f, 100.0f});
    harness.Step();
    ASSERT_EQ(events.touchCount(), 1);
    EXPECT_EQ(events.firstTouch()->phase, TouchPhase::Began);
    events.PointerMove(0, {110.0f, 100.0f});
    harness.Step();
    EXPECT_EQ(events.firstTouch()->position, Vector2(110.0f, 100.0f));
    EXPECT_EQ(events.firstTouch()->phase, TouchPhase::Moved);
    // A frame without a report keeps a held touch in the list and only changes its phase.
    harness.Step();
    EXPECT_EQ(events.firstTouch()->phase, TouchPhase::Stationary);
    events.PointerUp(0, {110.0f, 100.0f});
    harness.Step();
    EXPECT_EQ(events.firstTouch()->phase, TouchPhase::Ended);
    // An ended touch stays for the frame of its release and is gone in the next one.
    harness.Step();
    EXPECT_EQ(events.touchCount(), 0);
    EXPECT_THAT(ups, ElementsAre(Vector2(110.0f, 100.0f)));
    // The finger moved 10 pixels in all, about 5 at the reference density, far below the swipe
    // threshold of 100.
    EXPECT_THAT(swipes, IsEmpty());

    // A quick flick of 300 pixels (about 140 at the reference density) is a swipe.
    pointer.Drag({500.0f, 500.0f}, {200.0f, 500.0f}, 2);
    EXPECT_THAT(swipes, ElementsAre(Vector2(-300.0f, 0.0f)));
    // A swipe is raised in addition to the finger up event, not in place of it, so the flick adds
    // a second entry.
    EXPECT_EQ(ups.size(), 2u);
}

} // namespace
} // namespace Engine
