// The window's cost of one frame's picture: a board of tiles on platforms under a HUD of panels,
// icons and texts, drawn by the window's renderer into an off-screen surface with SDL's software
// renderer (the slowest it has), at the window size a phone-shaped window gets on a laptop, and
// in a hidden window with the display's own renderer where there is a display. A frame at 60 per
// second has 16.7 ms for everything; drawing 40 tiles should take under 2 ms even in software.
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/FontLocator.h"
#include "platform/window/Letterbox.h"
#include "platform/window/WindowFrontEnd.h"
#include "platform/window/WindowRenderer.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <memory>
#include <string>

namespace
{

void BuildBoard(Engine::Scene& scene, int tiles)
{
    Engine::GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.SetOrthographicSize(960.0f);
    const char* kinds[] = {"day_animal_03", "day_bundle", "day_gift", "day_animal_11",
                           "day_new_critter_bundle"};
    for (int i = 0; i < tiles; ++i)
    {
        const Engine::Vector3 at{-400.0f + 200.0f * static_cast<float>(i % 5),
                                 700.0f - 230.0f * static_cast<float>(i / 5), 0.0f};
        for (const char* id : {"platform_leaves", kinds[i % 5]})
        {
            Engine::GameObject& piece = scene.CreateGameObject(id);
            piece.transform().SetPosition(at);
            piece.AddComponent<Engine::SpriteRenderer>().SetSprite(
                std::make_shared<Engine::Sprite>(id, Engine::Vector2{180.0f, 180.0f}, 1.0f));
        }
    }
    Engine::UI::Canvas& hud = Engine::Testing::CreateCanvas(scene, "HUD");
    for (int i = 0; i < 12; ++i)
    {
        const Engine::Vector2 at{40.0f + 170.0f * static_cast<float>(i % 6),
                                 1760.0f - 140.0f * static_cast<float>(i / 6)};
        Engine::GameObject& panel =
            Engine::Testing::CreateRect(hud.gameObject(), "Panel", at, {160.0f, 120.0f}).gameObject();
        auto& image = panel.AddComponent<Engine::UI::Image>();
        image.SetSprite(std::make_shared<Engine::Sprite>("pnl_counter", Engine::Vector2{64.0f, 64.0f}));
        image.SetType(Engine::UI::Image::Type::Sliced);
        auto& icon = Engine::Testing::CreateRect(panel, "Icon", {10.0f, 30.0f}, {60.0f, 60.0f})
                         .gameObject()
                         .AddComponent<Engine::UI::Image>();
        icon.SetSprite(std::make_shared<Engine::Sprite>(i % 2 == 0 ? "icon_heart" : "icon_gem",
                                                        Engine::Vector2{64.0f, 64.0f}));
        auto& text = Engine::Testing::CreateRect(panel, "Amount", {70.0f, 20.0f}, {90.0f, 80.0f})
                         .gameObject()
                         .AddComponent<Engine::UI::Text>();
        text.SetText(std::to_string(1250 * (i + 1)));
        text.SetFontSize(36);
    }
}

void DrawBoardFrame(benchmark::State& state)
{
    Engine::Testing::Harness harness;
    BuildBoard(harness.activeScene(), static_cast<int>(state.range(0)));
    harness.Step();
    // A 1080 x 1920 game in a 540 x 960 window.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr)
    {
        state.SkipWithError(SDL_GetError());
        SDL_FreeSurface(surface);
        return;
    }
    {
        Engine::WindowRenderer drawing(
            harness.runtime(), *renderer,
            Engine::FontLocator::Find("DejaVuSans.ttf", Engine::FontLocator::SystemFolders()));
        const Engine::Letterbox letterbox(1080, 1920, 540, 960);
        for (auto _ : state)
        {
            drawing.DrawScreen(letterbox);
            drawing.EndFrame();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
        if (state.range(0) == 40)
            state.SetLabel("goal: under 2 ms");
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(DrawBoardFrame)->Arg(0)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// The same through the renderer a window gets on this display (needs one: DISPLAY or
// WAYLAND_DISPLAY), presented each frame.
void DrawBoardFrameInAWindow(benchmark::State& state)
{
    if (!Engine::WindowFrontEnd::DisplayAvailable() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        state.SkipWithError("no display");
        return;
    }
    Engine::Testing::Harness harness;
    BuildBoard(harness.activeScene(), static_cast<int>(state.range(0)));
    harness.Step();
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (renderer == nullptr)
        state.SkipWithError(SDL_GetError());
    else
    {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        state.SetLabel(info.name);
        Engine::WindowRenderer drawing(
            harness.runtime(), *renderer,
            Engine::FontLocator::Find("DejaVuSans.ttf", Engine::FontLocator::SystemFolders()));
        const Engine::Letterbox letterbox(1080, 1920, 540, 960);
        for (auto _ : state)
        {
            drawing.DrawScreen(letterbox);
            SDL_RenderPresent(renderer);
            drawing.EndFrame();
        }
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(DrawBoardFrameInAWindow)->Arg(40)->Unit(benchmark::kMillisecond);

// The engine's share of it: the draw list in sorting order.
void CollectDrawList(benchmark::State& state)
{
    Engine::Testing::Harness harness;
    BuildBoard(harness.activeScene(), static_cast<int>(state.range(0)));
    harness.Step();
    auto* camera = Engine::Camera::main(harness.runtime());
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::CollectDrawables(harness.runtime(), camera, true));
}
BENCHMARK(CollectDrawList)->Arg(40)->Unit(benchmark::kMillisecond);
} // namespace
