/*
 * Runs the window front end against a real display and checks its pictures and its input. The
 * fixture builds one scene with known places and colours, opens the window unpaced so that a frame
 * is a fixed step of 1/60 second, and offers helpers that push SDL events and run a frame for
 * each. Tests then read pixels from a captured picture or a render texture, or look at the state
 * of the game objects. Positions are given in game screen pixels with y upwards and are converted
 * through the letterbox. Without a display the tests are skipped.
 */
#include "platform/window/WindowFrontEnd.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Collider2D.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/window/SpriteArt.h"
#include "platform/window/WindowRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Engine
{
namespace
{

// A board tile stand-in: taps counted as the engine's mouse callbacks, dragged along with the
// pointer.
class TileProbe final : public Behaviour,
                        public IMouseHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler
{
public:
    int taps = 0;
    int drags = 0;

    void OnMouseUpAsButton() override { ++taps; }
    void OnBeginDrag(PointerEventData&) override { ++drags; }
    // Puts the tile's centre under the pointer, wherever it was grabbed. The depth of 10 reaches
    // from the camera at z = -10 to the plane z = 0 on which the tiles lie.
    void OnDrag(PointerEventData& event) override
    {
        const Vector3 world =
            Camera::main(runtime())->ScreenToWorldPoint({event.position.x, event.position.y, 10.0f});
        transform().SetPosition({world.x, world.y, 0.0f});
    }
    void OnEndDrag(PointerEventData&) override {}
};

constexpr Color Background{0.2f, 0.55f, 0.35f, 1.0f};
constexpr Color BarColour{0.95f, 0.9f, 0.8f, 1.0f};

// Compares red, green and blue separately and ignores alpha. The tolerance takes in rounding in
// blending and conversion: Background is about (51, 140, 89), so with 3 a red of 54 still passes
// and 55 does not.
bool Near(Color32 pixel, Color expected, int tolerance = 3)
{
    const Color32 want(expected);
    return std::abs(pixel.r - want.r) <= tolerance && std::abs(pixel.g - want.g) <= tolerance &&
           std::abs(pixel.b - want.b) <= tolerance;
}

// A demo scene on the 1080 x 1920 screen, 100 pixels to the world unit, in a 540 x 720 window:
// the game shows at 0.375 of its size between bars on the left and right.
class OnScreenWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running, which would otherwise use the
        // null pointers below.
        if (!WindowFrontEnd::DisplayAvailable())
            GTEST_SKIP() << "no display";
        Scene& scene = harness.activeScene();
        GameObject& eye = scene.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.AddComponent<Camera>();
        // Half the view's height in world units: 19.2 units over 1920 pixels make 100 pixels to
        // the unit. World (-2, 3) is therefore screen (540 - 200, 960 + 300) = (340, 1260).
        camera->SetOrthographicSize(9.6f);
        camera->SetBackgroundColor(Background);

        animal = &Tile("Animal", "day_animal_03", {-2.0f, 3.0f});
        GameObject& sparkle = scene.CreateGameObject("Sparkle");
        sparkle.transform().SetPosition({0.0f, -3.0f, 0.0f});
        auto& effect = sparkle.AddComponent<ParticleSystem>();
        // Magenta is strong in the two channels where the green background is weak, so a particle
        // can be told from it even when half faded.
        effect.SetStartColor(Color{1.0f, 0.0f, 1.0f});
        effect.SetEmissionRateOverTime(30.0f);
        effect.SetStartLifetime(2.0f);
        bundle = &Tile("Bundle", "day_bundle", {2.0f, 3.0f});

        UI::Canvas& canvas = Testing::CreateCanvas(scene, "HUD");
        // Places are measured from the parent's lower left corner: 1720 plus a height of 200 ends
        // at the screen's top edge, 1920.
        Testing::CreateRect(canvas.gameObject(), "Bar", {0.0f, 1720.0f}, {1080.0f, 200.0f})
            .gameObject()
            .AddComponent<UI::Image>()
            .SetColor(BarColour);
        UI::Text& title =
            Testing::CreateRect(canvas.gameObject(), "Title", {0.0f, 1720.0f}, {1080.0f, 200.0f})
                .gameObject()
                .AddComponent<UI::Text>();
        title.SetText("Tarnwick");
        title.SetFontSize(90);
        title.SetAlignment(UI::TextAnchor::MiddleCenter);
        title.SetColor(Color::black());

        GameObject& play =
            Testing::CreateRect(canvas.gameObject(), "Play", {340.0f, 200.0f}, {400.0f, 160.0f}).gameObject();
        auto& face = play.AddComponent<UI::Image>();
        face.SetSprite(std::make_shared<Sprite>("btn_green", Vector2{64.0f, 64.0f}));
        face.SetType(UI::Image::Type::Sliced);
        face.SetColor({0.2f, 0.4f, 0.9f});
        button = &play.AddComponent<UI::Button>();
        clicked = button->onClick().Add([this] { ++clicks; });
        UI::Text& label = Testing::CreateRect(play, "Label", {0.0f, 0.0f}, {400.0f, 160.0f})
                              .gameObject()
                              .AddComponent<UI::Text>();
        label.SetText("Play");
        label.SetFontSize(70);
        label.SetAlignment(UI::TextAnchor::MiddleCenter);
        // The label covers the whole button, so it must let the pointer through to the button's
        // face.
        label.SetRaycastTarget(false);

        // Half a turn clockwise from the top: the right half.
        auto& ring = Testing::CreateRect(canvas.gameObject(), "Ring", {800.0f, 1400.0f}, {200.0f, 200.0f})
                         .gameObject()
                         .AddComponent<UI::Image>();
        ring.SetColor(Color::red());
        ring.SetType(UI::Image::Type::Filled);
        ring.SetFillAmount(0.5f);

        GameObject& veil =
            Testing::CreateRect(canvas.gameObject(), "Veil", {100.0f, 1400.0f}, {150.0f, 150.0f})
                .gameObject();
        // White at half strength over the background gives about (153, 198, 172), which the
        // picture test expects at the veil's centre.
        veil.AddComponent<UI::CanvasGroup>().SetAlpha(0.5f);
        veil.AddComponent<UI::Image>().SetRaycastTarget(false);

        // A list in a masked view: its rows reach below the view and must not show there.
        GameObject& view =
            Testing::CreateRect(canvas.gameObject(), "View", {100.0f, 500.0f}, {400.0f, 300.0f}).gameObject();
        view.AddComponent<UI::Image>().SetColor({0.9f, 0.9f, 0.9f});
        view.AddComponent<UI::Mask>();
        scroll = &view.AddComponent<UI::ScrollRect>();
        // The content is 900 high in a view of 300. Starting at -600, its top edge meets the
        // view's top at screen y 800, and it reaches down to y -100, well below the view's lower
        // edge at 500. That leaves 600 pixels to scroll upwards.
        content = &Testing::CreateRect(view, "Content", {0.0f, -600.0f}, {400.0f, 900.0f});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // Without inertia the list stops with the pointer, so the distance scrolled depends on the
        // drag alone.
        scroll->SetInertia(false);
        Testing::CreateRect(content->gameObject(), "Row", {50.0f, 0.0f}, {300.0f, 900.0f})
            .gameObject()
            .AddComponent<UI::Image>()
            .SetColor(Color::yellow());

        // The size fixes the picture's scale: min(540 / 1080, 720 / 1920) = 0.375, so the game
        // takes 405 of the 540 columns and leaves bars of 67.5 on either side. Made after the
        // scene, so that the first frame already shows it whole.
        window = std::make_unique<WindowFrontEnd>(
            harness.runtime(), events, WindowFrontEnd::Options{.width = 540, .height = 720, .paced = false});
        Frames(2);
    }

    // Makes a tile whose picture and collider match: 200 pixels at 100 to the unit are 2 units,
    // the collider's size.
    TileProbe& Tile(std::string name, std::string sprite, Vector2 at)
    {
        GameObject& object = harness.activeScene().CreateGameObject(std::move(name));
        object.transform().SetPosition({at.x, at.y, 0.0f});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::make_shared<Sprite>(std::move(sprite), Vector2{200.0f, 200.0f}, 100.0f));
        object.AddComponent<BoxCollider2D>().SetSize({2.0f, 2.0f});
        return object.AddComponent<TileProbe>();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            window->RunFrame();
    }

    // A mouse event at a game screen point, as the player's mouse would make it, then a frame.
    void Mouse(Uint32 type, Vector2 screen)
    {
        // The conversion runs backwards through the letterbox, so the tests can use game
        // coordinates whatever the window's size. SDL carries whole points, so the result is
        // rounded to the nearest one and can be off by half a point, about 1.3 game pixels at a
        // scale of 0.375.
        const Vector2 point = window->WindowPointOf(screen);
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.windowID = window->windowId();
            event.motion.x = static_cast<int>(std::lround(point.x));
            event.motion.y = static_cast<int>(std::lround(point.y));
            // Marks the left button as held, as SDL does for a motion during a drag.
            event.motion.state = SDL_BUTTON_LMASK;
        }
        else
        {
            event.button.windowID = window->windowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<int>(std::lround(point.x));
            event.button.y = static_cast<int>(std::lround(point.y));
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // One frame per event, so a press and its release reach the game in different steps, as
        // with a real mouse.
        Frames(1);
    }

    void Click(Vector2 screen)
    {
        Mouse(SDL_MOUSEBUTTONDOWN, screen);
        Mouse(SDL_MOUSEBUTTONUP, screen);
    }

    void Drag(Vector2 from, Vector2 to)
    {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        // Eight even moves, the last of them at the target itself, so the drag passes its
        // threshold on the way and has arrived before the release.
        for (int i = 1; i <= 8; ++i)
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 8.0f));
        Mouse(SDL_MOUSEBUTTONUP, to);
    }

    void Window(Uint8 what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window->windowId();
        event.window.event = what;
        // The assertion leaves only this helper when it fails; the calling test goes on with the
        // failure recorded.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        Frames(1);
    }

    // The pixel of a captured window showing a game screen point.
    Color32 At(const Texture2D& shot, Vector2 screen)
    {
        // The letterbox counts rows from the top, the texture from the bottom, so the row is
        // turned over: in a picture 720 high, output row 615 is texture row 720 - 1 - 615 = 104.
        const Vector2 pixel = window->letterbox().ToOutput(screen);
        return shot.GetPixel32(static_cast<int>(pixel.x), shot.height() - 1 - static_cast<int>(pixel.y));
    }

    // Members are destroyed in reverse order, so the window goes first, while the runtime it hands
    // its backend back to and the event system are still there. Keep harness before events and
    // window last.
    Testing::Harness harness;
    EventSystem events{harness.runtime()};
    Camera* camera = nullptr;
    TileProbe* animal = nullptr;
    TileProbe* bundle = nullptr;
    UI::Button* button = nullptr;
    UI::ScrollRect* scroll = nullptr;
    UI::RectTransform* content = nullptr;
    int clicks = 0;
    ScopedConnection clicked;
    std::unique_ptr<WindowFrontEnd> window;
};

TEST_F(OnScreenWindowTest, DrawsTheSceneBetweenBarsAndItsScreenshotReadsBack)
{
    // Half a second of fixed steps, which at 30 particles a second gives the effect about 15 to
    // show.
    Frames(30);
    const auto shot = window->CaptureWindow();
    ASSERT_TRUE(shot);
    const Letterbox& box = window->letterbox();
    ASSERT_EQ(shot->width(), box.outputWidth());
    ASSERT_EQ(shot->height(), box.outputHeight());
    // Makes sure that the left bar is wide enough for the black pixel read at column 3 below.
    EXPECT_GT(box.viewport().x, 10.0f);

    // Saved as a PNG and read back, the screenshot is the picture.
    const auto file = harness.dataRoot() / "window.png";
    const auto bytes = shot->EncodeToPNG();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> read((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    Texture2D png(1, 1);
    ASSERT_TRUE(png.LoadImage(read));
    ASSERT_EQ(png.width(), shot->width());
    // The comparison is exact, as PNG is lossless. The checks that follow read this decoded copy,
    // so they cover the saved file as well as the drawing.
    EXPECT_EQ(png.pixels(), shot->pixels());

    // Bars, the camera's background, a plain image.
    EXPECT_EQ(png.GetPixel32(3, png.height() / 2), Color32(0, 0, 0));
    // This point is clear of the tiles, whose lower edges are at y 1160, and of the canvas
    // objects.
    EXPECT_TRUE(Near(At(png, {540.0f, 1100.0f}), Background));
    EXPECT_TRUE(Near(At(png, {30.0f, 1900.0f}), BarColour));
    // The title's letters are drawn in the bar: dark pixels along its middle.
    int dark = 0;
    // Samples 240 points on the line through the bar's middle, 1720 + 100. The bar's own red is
    // about 242, so a value under 100 comes from the black letters. A count is used because the
    // glyphs' exact places depend on the font found.
    for (float x = 300.0f; x < 780.0f; x += 2.0f)
        dark += At(png, {x, 1820.0f}).r < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);
    // The filled ring shows its right half only; the veil is half see-through.
    EXPECT_TRUE(Near(At(png, {950.0f, 1500.0f}), Color::red()));
    EXPECT_TRUE(Near(At(png, {850.0f, 1500.0f}), Background));
    EXPECT_TRUE(Near(At(png, {175.0f, 1475.0f}), Color::LerpUnclamped(Background, Color::white(), 0.5f), 4));
    // The list's row shows in the view and not below it, where the mask cuts it off.
    EXPECT_TRUE(Near(At(png, {300.0f, 650.0f}), Color::yellow()));
    // Inside the row's own rectangle, x 150 to 450 and y -100 to 800, but below the view's edge at
    // 500: without the mask this would be yellow.
    EXPECT_TRUE(Near(At(png, {300.0f, 400.0f}), Background));
    // The animal is drawn as its shape: a circle does not reach its square's corner.
    const Vector3 corner = camera->WorldToScreenPoint({-2.9f, 2.1f, 0.0f});
    // The tile reaches from -3 to -1 and from 2 to 4, so this point lies within its square. It is
    // 0.9 away from the centre on both axes, a distance of about 1.27, and so outside the circle
    // of radius 1.
    EXPECT_TRUE(Near(At(png, {corner.x, corner.y}), Background));
    EXPECT_FALSE(Near(At(png, {540.0f - 200.0f, 960.0f + 300.0f}), Background));
    // The effect's particles fly out around its origin (540, 660), faded as they age.
    int sparks = 0;
    // The sampled area starts at x 520 to stay clear of the list's view, which ends at x 500.
    for (float y = 540.0f; y < 780.0f; y += 2.0f)
        for (float x = 520.0f; x < 660.0f; x += 2.0f)
        {
            const Color32 pixel = At(png, {x, y});
            // The background has more green than red or blue, so it cannot count here; a faded
            // particle still does while both channels lead by more than 30.
            sparks += pixel.r > pixel.g + 30 && pixel.b > pixel.g + 30 ? 1 : 0;
        }
    EXPECT_GT(sparks, 10);
}

TEST_F(OnScreenWindowTest, CamerasRenderingIntoTexturesGetTheWindowsPicture)
{
    auto target = std::make_shared<RenderTexture>(108, 192);
    // The target is set just for this one rendering and taken away again, so that the camera goes
    // back to the screen.
    camera->SetTargetTexture(target);
    camera->Render();
    camera->SetTargetTexture(nullptr);
    // Through the window's renderer the animal is a circle: its square's corner shows the
    // background, where the software rasteriser would fill the whole square.
    const Vector3 corner = camera->WorldToViewportPoint({-2.9f, 2.1f, 0.0f});
    // Viewport coordinates run from 0 to 1, so they are multiplied by the texture's size. The
    // corner, screen (250, 1170), lands near texture pixel (25, 117), as the texture is a tenth of
    // the screen. Both it and the viewport count rows from the bottom, so nothing is turned over.
    const Color32 pixel =
        target->GetPixel32(static_cast<int>(corner.x * 108.0f), static_cast<int>(corner.y * 192.0f));
    EXPECT_TRUE(Near(pixel, Background)) << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    const Vector3 centre = camera->WorldToViewportPoint({-2.0f, 2.5f, 0.0f});
    EXPECT_FALSE(
        Near(target->GetPixel32(static_cast<int>(centre.x * 108.0f), static_cast<int>(centre.y * 192.0f)),
             Background));
}

TEST_F(OnScreenWindowTest, TheMouseTapsClicksDragsAndScrolls)
{
    const auto screenOf = [this](const TileProbe& tile)
    {
        const Vector3 at = camera->WorldToScreenPoint(tile.transform().position());
        return Vector2{at.x, at.y};
    };
    // The bundle is tapped before the animal is dropped on its place, where the two would overlap.
    Click(screenOf(*bundle));
    EXPECT_EQ(bundle->taps, 1);
    // The middle of the Play button: 340 + 200 and 200 + 80.
    Click({540.0f, 280.0f});
    EXPECT_EQ(clicks, 1);

    // The animal follows the mouse onto the bundle's place.
    Drag(screenOf(*animal), screenOf(*bundle));
    EXPECT_EQ(animal->drags, 1);
    // The release after a drag must not count as a tap on the tile.
    EXPECT_EQ(animal->taps, 0);
    // The tolerance of 0.1 unit is 10 game pixels, well above what rounding to window points can
    // add.
    EXPECT_NEAR(animal->transform().position().x, 2.0f, 0.1f);
    EXPECT_NEAR(animal->transform().position().y, 3.0f, 0.1f);

    // Dragging in the list scrolls it along (from where the drag began, past the threshold).
    const float before = content->anchoredPosition().y;
    Drag({300.0f, 600.0f}, {300.0f, 750.0f});
    // The pointer moves 150 game pixels. The lower limit leaves room for the part of the way used
    // up by the drag threshold, the upper one for rounding to window points.
    EXPECT_GT(content->anchoredPosition().y - before, 110.0f);
    EXPECT_LE(content->anchoredPosition().y - before, 151.0f);
    // Still the one click from before: dragging the tile and the list did not press the button.
    EXPECT_EQ(clicks, 1);
}

TEST_F(OnScreenWindowTest, WindowEventsFocusPauseAndQuitTheApp)
{
    Application& app = harness.runtime().application();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(app.isFocused());
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(app.isFocused());

    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(app.isPaused());
    // Taken after the minimising frame, which already ran paused, so from here on the count must
    // stand still although RunFrame is called.
    const auto frame = harness.runtime().time().frameCount();
    Frames(3);
    EXPECT_EQ(harness.runtime().time().frameCount(), frame);
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(app.isPaused());
    // Events are handled before the step, so the frame that brings the restore event already steps
    // again.
    EXPECT_GT(harness.runtime().time().frameCount(), frame);

    int quits = 0;
    ScopedConnection quitting = app.quitting().Add([&quits] { ++quits; });
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    // The frame that meets the quit event still runs to its end, and then reports it by returning
    // false.
    EXPECT_FALSE(window->RunFrame());
    // The quit is already requested, so Run does no frame, but it still raises the quit events,
    // and the listener is called exactly once.
    EXPECT_EQ(window->Run(), 0);
    EXPECT_EQ(quits, 1);
}

TEST_F(OnScreenWindowTest, RunStopsAtItsFrameLimitAndGivesTheBackendBack)
{
    // The first window is closed before the second is made. Assigning directly would build the new
    // one while the old one still lived and was the backend.
    window.reset();
    window = std::make_unique<WindowFrontEnd>(harness.runtime(), events,
                                              WindowFrontEnd::Options{.paced = false, .maxFrames = 5});
    EXPECT_NE(harness.runtime().module<Graphics>().backend(), nullptr);
    // The limit counts frames of this call. No size is given here, so the window also takes the
    // fitted size.
    EXPECT_EQ(window->Run(), 5);
    window.reset();
    EXPECT_EQ(harness.runtime().module<Graphics>().backend(), nullptr);
}

TEST(OnScreenSpriteArtTest, EveryLabelShowsOnItsSprite)
{
    if (!WindowFrontEnd::DisplayAvailable())
        GTEST_SKIP() << "no display";
    // Labels of every size and alphabet (digits, words, symbols), each on its sprite, 200 pixels
    // square, one world unit apart, on a grey screen shown at half size.
    const char* ids[] = {
        "day_animal_01",         "sea_animal_12",           "day_free_bundle", "night_gift_upgraded_1",
        "night_gift_upgraded_2", "pets_new_critter_bundle", "boost_2x",        "btn_close",
        "upgrade_faster"};
    Testing::Harness harness;
    EventSystem events{harness.runtime()};
    GameObject& eye = harness.activeScene().CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = eye.AddComponent<Camera>();
    // Half of 1920, so one world unit is one screen pixel and a sprite of 200 pixels at 1 per unit
    // covers 200 screen pixels.
    camera.SetOrthographicSize(960.0f);
    camera.SetBackgroundColor(Color::grey());
    std::vector<Vector2> centres;
    for (std::size_t i = 0; i < std::size(ids); ++i)
    {
        GameObject& object = harness.activeScene().CreateGameObject(ids[i]);
        // Three columns at x -300, 0 and 300, and rows going down from y 600 in steps of 300. The
        // fifth label, i = 4, gets (0, 300) and thus the screen centre (540, 1260). Sprites 200
        // wide leave gaps of 100, so sampling one does not touch its neighbour.
        const Vector2 at{-300.0f + 300.0f * static_cast<float>(i % 3),
                         600.0f - 300.0f * static_cast<float>(i / 3)};
        object.transform().SetPosition({at.x, at.y, 0.0f});
        object.AddComponent<SpriteRenderer>().SetSprite(
            std::make_shared<Sprite>(ids[i], Vector2{200.0f, 200.0f}, 1.0f));
        centres.push_back({540.0f + at.x, 960.0f + at.y});
    }
    WindowFrontEnd window(harness.runtime(), events, {.width = 540, .height = 960, .paced = false});
    window.RunFrame();
    const auto shot = window.CaptureWindow();
    ASSERT_TRUE(shot);
    for (std::size_t i = 0; i < std::size(ids); ++i)
    {
        const SpriteArt art = SpriteArt::For(ids[i]);
        // A sprite without a label would make the count below meaningless, so the test stops here
        // and names it.
        ASSERT_FALSE(art.label.empty()) << ids[i];
        int inLabelColour = 0;
        // Walks over the sprite's square in steps of a hundredth, about 10000 samples 2 screen
        // pixels apart, which at half size is one window pixel. x and y from 0 to 1 become offsets
        // of -100 to 100 around the centre.
        for (float y = 0.0f; y < 1.0f; y += 0.01f)
            for (float x = 0.0f; x < 1.0f; x += 0.01f)
            {
                const Vector2 pixel =
                    window.letterbox().ToOutput(centres[i] + Vector2{x - 0.5f, y - 0.5f} * 200.0f);
                const Color32 seen = shot->GetPixel32(static_cast<int>(pixel.x),
                                                      shot->height() - 1 - static_cast<int>(pixel.y));
                // The wide tolerance also counts pixels on the smoothed edges of letters, where
                // the label's colour is partly mixed with the sprite's.
                inLabelColour += Near(seen, art.labelColor, 40) ? 1 : 0;
            }
        EXPECT_GT(inLabelColour, 40) << ids[i] << " shows no \"" << art.label << "\"";
    }
}

} // namespace
} // namespace Engine
