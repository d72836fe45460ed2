/*
 * Checks where canvases put their contents on the screen, how they scale and sort, and what
 * happens to a root that becomes nested. The fixture fixes the screen at 1080 by 1920, and
 * expected corners are worked out by hand in screen pixels with the origin at the bottom left.
 * Some tests rely on setters or Refresh fitting the canvas at once, others call harness.Step() to
 * show that a frame does it by itself.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Engine::UI
{
namespace
{

// The tolerance of a hundredth of a pixel absorbs float rounding on the way through canvas scale
// and camera.
void ExpectScreen(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-2f);
    EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

class CanvasTest : public ::testing::Test
{
protected:
    CanvasTest() { harness.runtime().device().SetScreenSize(1080, 1920); }

    Scene& scene() { return harness.activeScene(); }
    // Corners run from the bottom left through top left and top right to the bottom right, so 0
    // and 2 together pin down an unrotated rectangle.
    Vector2 ScreenCorner(const Canvas& canvas, const RectTransform& rect, int corner)
    {
        return canvas.WorldToScreenPoint(rect.GetWorldCorners()[static_cast<std::size_t>(corner)]);
    }

    Testing::Harness harness;
};

TEST_F(CanvasTest, OverlayCanvasCoversTheScreenInScaledUnits)
{
    Canvas& canvas = Testing::CreateCanvas(scene(), "ScreenCanvas");
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({540.0f, 960.0f});
    // The canvas takes its factor from the scaler during Refresh, so this must follow the scaler's
    // setup.
    canvas.Refresh();

    // Width and height agree on the ratio, 1080 / 540 and 1920 / 960, so the result doesn't depend
    // on the match mode.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    EXPECT_EQ(RectTransform::Of(canvas.gameObject()).rect().size(), Vector2(540.0f, 960.0f));
    RectTransform& button =
        Testing::CreateRect(canvas.gameObject(), "button", {10.0f, 20.0f}, {100.0f, 50.0f});
    // Canvas units double on the screen: (10, 20) lands on (20, 40), and the far corner (110, 70)
    // on (220, 140).
    ExpectScreen(ScreenCorner(canvas, button, 0), {20.0f, 40.0f});
    ExpectScreen(ScreenCorner(canvas, button, 2), {220.0f, 140.0f});
}

TEST_F(CanvasTest, ScalerMatchModesPickTheRatio)
{
    // ScaleFactorFor gets the screen size as an argument, so this scaler needs no object or
    // canvas.
    CanvasScaler scaler;
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1000.0f, 1000.0f});
    // The ratios to the reference are 2 for width and 0.5 for height, far enough apart to tell the
    // modes from each other.
    const Vector2 screen{2000.0f, 500.0f};
    struct Case
    {
        CanvasScaler::ScreenMatchMode mode;
        float match;
        float expected;
    };
    // Match 0 takes the width's ratio and 1 the height's. Halfway gives 1, the geometric mean of 2
    // and 0.5, where a plain average would give 1.25. Expand takes the smaller ratio and Shrink
    // the larger.
    for (const Case& c : {Case{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
                          Case{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 0.5f},
                          Case{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
                          Case{CanvasScaler::ScreenMatchMode::Expand, 0.0f, 0.5f},
                          Case{CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 2.0f}})
    {
        scaler.SetScreenMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(screen), c.expected, 1e-5f);
    }
}

TEST_F(CanvasTest, CameraCanvasFillsTheCamerasView)
{
    GameObject& eye = scene().CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({3.0f, 4.0f, -10.0f});
    auto& camera = eye.AddComponent<Camera>();
    camera.SetOrthographicSize(5.0f);

    Canvas& canvas = Testing::CreateCanvas(scene(), "CameraCanvas", RenderMode::ScreenSpaceCamera);
    // Until this call the canvas has no camera and is fitted as an overlay; the setter refits it
    // at once, so no frame is stepped.
    canvas.SetWorldCamera(&camera);
    // Anchored to opposite corners with no size of its own, the child has the canvas's exact
    // extent, so its corners show what the canvas covers.
    RectTransform& fill = RectTransform::Create(canvas.gameObject(), "fill");
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill.SetSizeDelta({0.0f, 0.0f});
    fill.SetAnchoredPosition({0.0f, 0.0f});

    EXPECT_EQ(Camera::main(harness.runtime()), &camera);
    EXPECT_EQ(canvas.eventCamera(), &camera);
    ExpectScreen(ScreenCorner(canvas, fill, 0), {0.0f, 0.0f});
    ExpectScreen(ScreenCorner(canvas, fill, 2), {1080.0f, 1920.0f});
    const auto world = fill.GetWorldCorners();
    // An orthographic size of 5 is half the view's height, hence 10 world units from bottom to
    // top.
    EXPECT_NEAR(world[1].y - world[0].y, 10.0f, 1e-3f);
    // The camera's z of -10 plus the default plane distance of 100.
    EXPECT_NEAR(canvas.transform().position().z, 90.0f, 1e-3f);
    // The middle pixel must map back to the camera's own x and y, since the canvas is centred on
    // it.
    const Vector3 onPlane = canvas.ScreenToWorldPoint({540.0f, 960.0f});
    EXPECT_NEAR(onPlane.x, 3.0f, 1e-3f);
    EXPECT_NEAR(onPlane.y, 4.0f, 1e-3f);
}

TEST_F(CanvasTest, RootFollowsAScreenResizeEveryFrame)
{
    Canvas& canvas = Testing::CreateCanvas(scene(), "ScreenCanvas");
    RectTransform& top = RectTransform::Create(canvas.gameObject(), "topBar");
    top.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    top.SetPivot({0.5f, 1.0f});
    top.SetSizeDelta({0.0f, 100.0f});
    top.SetAnchoredPosition({0.0f, 0.0f});
    harness.Step();

    // No Refresh or setter is called after the resize, so the new corners can come only from the
    // stepped frame.
    harness.runtime().device().SetScreenSize(720, 1280);
    harness.Step();
    ExpectScreen(ScreenCorner(canvas, top, 1), {0.0f, 1280.0f});
    // The bar hangs from the top edge and is 100 units high at factor 1, so its bottom is at 1280
    // - 100.
    ExpectScreen(ScreenCorner(canvas, top, 3), {720.0f, 1180.0f});
}

TEST_F(CanvasTest, NestedCanvasSortsAsItsParentUnlessOverridden)
{
    Canvas& root = Testing::CreateCanvas(scene(), "root", RenderMode::ScreenSpaceOverlay, 3);
    GameObject& popup = root.gameObject().CreateChild("popup");
    auto& nested = popup.AddComponent<Canvas>();
    // An order different from the root's 3 shows which canvas the key came from.
    nested.SetSortingOrder(10);
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(&nested.rootCanvas(), &root);
    EXPECT_EQ(nested.sortKey().order, 3);
    nested.SetOverrideSorting(true);
    EXPECT_EQ(nested.sortKey().order, 10);
    EXPECT_TRUE(nested.sortKey().overlay);
}

// A popup template with a canvas of its own is made at the scene root, where its canvas fits it
// to the screen, and then moved under the game's canvas: there it must be laid out by its own
// rectangle again, not by the screen's it was given as a root.
TEST_F(CanvasTest, ARootCanvasMovedUnderAnotherTakesBackItsOwnRectangle)
{
    Canvas& screen = Testing::CreateCanvas(scene(), "CameraCanvas");
    GameObject& popup = scene().CreateGameObject("popup");
    RectTransform& rect = RectTransform::Of(popup);
    rect.SetSizeDelta({800.0f, 640.0f});
    rect.SetAnchoredPosition({0.0f, 50.0f});
    // Enabling the canvas fits it at once, so the size and position set above have to be in place
    // by now to be the ones saved.
    popup.AddComponent<Canvas>();
    // Without this check the test could pass on a canvas that never drove the rectangle.
    ASSERT_EQ(rect.sizeDelta(), Vector2(1080.0f, 1920.0f)) << "fitted to the screen while a root";

    popup.transform().SetParent(&screen.transform(), false);
    harness.Step();
    EXPECT_EQ(rect.sizeDelta(), Vector2(800.0f, 640.0f));
    // The parent's centre (540, 960) plus the offset of 50 gives (540, 1010); half of 800 by 640
    // to each side gives these corners.
    ExpectScreen(ScreenCorner(screen, rect, 0), {140.0f, 690.0f});
    ExpectScreen(ScreenCorner(screen, rect, 2), {940.0f, 1330.0f});

    // Back at the root it fills the screen again.
    popup.transform().SetParent(nullptr, false);
    // The saved layout was used up by the nesting, so this frame saves it anew before fitting the
    // rectangle.
    harness.Step();
    ExpectScreen(ScreenCorner(*popup.GetComponent<Canvas>(), rect, 2), {1080.0f, 1920.0f});
}

} // namespace
} // namespace Engine::UI
