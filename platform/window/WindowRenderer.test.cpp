#include "platform/window/WindowRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/window/Letterbox.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <memory>

namespace Engine
{
namespace
{

constexpr Color Background{0.2f, 0.55f, 0.35f, 1.0f};
constexpr Color PanelColour{0.2f, 0.4f, 0.9f, 1.0f};

bool Near(Color32 pixel, Color expected, int tolerance = 3)
{
    const Color32 want(expected);
    return std::abs(pixel.r - want.r) <= tolerance && std::abs(pixel.g - want.g) <= tolerance &&
           std::abs(pixel.b - want.b) <= tolerance;
}

// SDL's software renderer on a surface, as the benchmark draws: no display needed. A 1080 x 1920
// game in a 540 x 960 output, a round animal tile on the board and a panel in the HUD.
class SoftwareDrawing : public ::testing::Test
{
protected:
    SoftwareDrawing()
    {
        Scene& scene = harness.activeScene();
        GameObject& eye = scene.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = eye.AddComponent<Camera>();
        camera.SetOrthographicSize(960.0f);
        camera.SetBackgroundColor(Background);
        GameObject& tile = scene.CreateGameObject("Tile");
        tile.transform().SetPosition({-200.0f, 300.0f, 0.0f});
        tile.AddComponent<SpriteRenderer>().SetSprite(
            std::make_shared<Sprite>("day_animal_03", Vector2{180.0f, 180.0f}, 1.0f));
        UI::Canvas& hud = Testing::CreateCanvas(scene, "HUD");
        auto& panel = Testing::CreateRect(hud.gameObject(), "Panel", {600.0f, 200.0f}, {300.0f, 200.0f})
                          .gameObject()
                          .AddComponent<UI::Image>();
        panel.SetSprite(std::make_shared<Sprite>("pnl_counter", Vector2{64.0f, 64.0f}));
        panel.SetType(UI::Image::Type::Sliced);
        panel.SetColor(PanelColour);
        harness.Step();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        drawing = std::make_unique<WindowRenderer>(harness.runtime(), *renderer, std::nullopt);
    }

    ~SoftwareDrawing() override
    {
        drawing.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    Texture2D Frame()
    {
        drawing->DrawScreen(letterbox);
        auto picture = drawing->ReadPixels(540, 960);
        drawing->EndFrame();
        EXPECT_TRUE(picture);
        return picture ? *picture : Texture2D(1, 1);
    }

    // The output pixel of a game screen point (y up).
    Color32 At(const Texture2D& shot, Vector2 screen) const
    {
        const Vector2 pixel = letterbox.ToOutput(screen);
        return shot.GetPixel32(static_cast<int>(pixel.x), shot.height() - 1 - static_cast<int>(pixel.y));
    }

    Testing::Harness harness;
    const Letterbox letterbox{1080, 1920, 540, 960};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<WindowRenderer> drawing;
};

// The first frame draws pictures of stepped sizes, scaled; from the next on, pictures of the
// exact size, copied pixel for pixel: the same picture either way.
TEST_F(SoftwareDrawing, PicturesOfTheExactSizeShowWhatTheFirstFrameShowed)
{
    const Texture2D first = Frame();
    Frame();
    const Texture2D steady = Frame();
    // The tile (centre 540 - 200, 960 + 300 on the screen) is round: its square's corner shows
    // the background.
    const Vector2 tile{340.0f, 1260.0f};
    EXPECT_TRUE(Near(At(steady, {tile.x - 85.0f, tile.y + 85.0f}), Background));
    EXPECT_FALSE(Near(At(steady, tile), Background));
    EXPECT_TRUE(Near(At(steady, tile), Color(At(first, tile)), 4));
    // The panel's body in its colour inside a darker rim.
    const Vector2 panel{750.0f, 300.0f};
    EXPECT_TRUE(Near(At(steady, panel), PanelColour, 4));
    EXPECT_TRUE(Near(At(steady, {601.0f, 300.0f}), Color(PanelColour.r * 0.7f, PanelColour.g * 0.7f,
                                                         PanelColour.b * 0.7f),
                     8));
    EXPECT_TRUE(Near(At(steady, panel), Color(At(first, panel)), 4));
    EXPECT_TRUE(Near(At(steady, {1000.0f, 100.0f}), Background));
}

} // namespace
} // namespace Engine
