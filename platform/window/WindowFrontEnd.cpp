/*
 * Opens an SDL window for a runtime and turns its main loop into frames. The constructor brings up
 * video, window, SDL renderer, drawing backend and input in that order, and the destructor takes
 * them down in reverse. A frame refreshes the letterbox, feeds the queued events to the input,
 * steps the runtime and then draws and presents unless the application is paused. Run repeats this
 * at the target rate, and the letterbox is shared by drawing, input and capture so that they agree
 * on where the game's screen lies.
 */
#include "platform/window/WindowFrontEnd.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Graphics.h"
#include "platform/render/Texture2D.h"
#include "platform/window/FontLocator.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace Engine
{
namespace
{

using Clock = std::chrono::steady_clock;

// The window's size in points: the game's screen shrunk into most of the display.
std::pair<int, int> FittedSize(int gameWidth, int gameHeight)
{
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, 1280, 800};
    // The tighter side decides, and the cap of 1 keeps a small game from being enlarged. A 1080 x
    // 1920 game on 1280 x 800 gets min(1.007, 0.354, 1), so a window of about 382 x 680.
    const float scale =
        std::min({0.85f * static_cast<float>(usable.w) / static_cast<float>(gameWidth),
                  0.85f * static_cast<float>(usable.h) / static_cast<float>(gameHeight), 1.0f});
    return {std::max(160, static_cast<int>(static_cast<float>(gameWidth) * scale)),
            std::max(160, static_cast<int>(static_cast<float>(gameHeight) * scale))};
}

// A display that just let a window go, or a busy one, can refuse a connection for a moment;
// a few short tries keep that from failing a start.
bool StartVideo()
{
    // Ten tries with nine pauses between them, so a display that stays away costs about 0.9
    // seconds of waiting before the failure is reported.
    for (int attempt = 0;; ++attempt)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        if (attempt == 9)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace

WindowFrontEnd::WindowFrontEnd(Runtime& runtime, EventSystem& events, Options options)
    : runtime_(runtime), options_(std::move(options))
{
    // Touches come as finger events; the mouse must not pretend to be a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!StartVideo())
        throw WindowError(std::string("cannot start SDL video: ") + SDL_GetError());

    const Device& device = runtime_.device();
    auto [width, height] = FittedSize(std::max(1, device.screenWidth()), std::max(1, device.screenHeight()));
    // Both sizes must be given; with just one set, the fitted size is used for both.
    if (options_.width > 0 && options_.height > 0)
        width = options_.width, height = options_.height;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr)
    {
        // The message is copied before the clean-up calls, which may replace SDL's error text. The
        // clean-up is done by hand because a constructor that throws does not get its destructor
        // run.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open a window: " + error);
    }
    // A renderer that can draw into textures is asked for first; the software renderer is the
    // fallback where none can be made.
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (sdlRenderer_ == nullptr)
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (sdlRenderer_ == nullptr)
    {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot make a renderer: " + error);
    }

    auto font = FontLocator::Find("DejaVuSans.ttf", FontLocator::SystemFolders());
    if (!font)
        Debug::LogWarning("No TrueType font found under the system's font folders: texts are not drawn");
    renderer_ = std::make_shared<WindowRenderer>(runtime_, *sdlRenderer_, std::move(font));
    runtime_.module<Graphics>().SetBackend(renderer_);
    input_ = std::make_unique<WindowInput>(runtime_, events);
    // The first view needs input_ and sdlRenderer_, so it comes last; from here on letterbox() is
    // valid even before a frame has run.
    UpdateView();
}

WindowFrontEnd::~WindowFrontEnd()
{
    // The backend is taken away only if it is still this one, so a backend set later by someone
    // else stays. It also ends the runtime's share in the renderer before the SDL objects go.
    if (runtime_.module<Graphics>().backend() == renderer_)
        runtime_.module<Graphics>().SetBackend(nullptr);
    input_.reset();
    // The renderer's textures go before the SDL renderer that made them.
    renderer_.reset();
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowFrontEnd::DisplayAvailable()
{
    // A variable that is set but empty counts as unset.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0')
            return true;
    return false;
}

bool WindowFrontEnd::ShowError(const std::string& title, const std::string& message)
{
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

void WindowFrontEnd::UpdateView()
{
    // Drawing works in the drawable's pixels, but SDL reports the mouse in window points, so both
    // sizes are read. At a display scale of 2, a window of 540 x 720 points has 1080 x 1440
    // pixels. If the renderer cannot tell its size, the window's size stands in.
    int pixelsWide = 0, pixelsHigh = 0, pointsWide = 0, pointsHigh = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer_, &pixelsWide, &pixelsHigh) != 0)
        SDL_GetWindowSize(window_, &pixelsWide, &pixelsHigh);
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    const Device& device = runtime_.device();
    letterbox_ = Letterbox(device.screenWidth(), device.screenHeight(), pixelsWide, pixelsHigh);
    input_->SetView(letterbox_, {static_cast<float>(pointsWide), static_cast<float>(pointsHigh)});
}

void WindowFrontEnd::Draw()
{
    renderer_->DrawScreen(letterbox_);
}

bool WindowFrontEnd::RunFrame()
{
    const Clock::time_point now = Clock::now();
    // When paced, the delta is the wall time since the previous call, or since construction for
    // the first one.
    const double delta =
        options_.paced ? std::chrono::duration<double>(now - lastFrame_).count() : options_.step;
    lastFrame_ = now;
    return RunFrame(delta);
}

bool WindowFrontEnd::RunFrame(double delta)
{
    UpdateView();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        // A resize takes effect at once, so that pointer events queued behind it are mapped with
        // the new size.
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateView();
        input_->Handle(event);
    }
    runtime_.Step(delta);
    // Events were handled before the step, so a pause or resume that arrived in this frame already
    // counts here. The view is refreshed again because the step may have changed the device's
    // screen size.
    if (!runtime_.application().isPaused())
    {
        UpdateView();
        Draw();
        SDL_RenderPresent(sdlRenderer_);
    }
    renderer_->EndFrame();
    // Paused frames count too, so a frame limit is also reached while nothing is drawn.
    ++frames_;
    return !runtime_.application().isQuitRequested();
}

std::int64_t WindowFrontEnd::Run()
{
    Application& app = runtime_.application();
    const std::int64_t first = frames_;
    Clock::time_point next = Clock::now();
    while (!app.isQuitRequested() && (options_.maxFrames <= 0 || frames_ - first < options_.maxFrames))
    {
        if (options_.paced)
        {
            // The rate is read again for every frame, so a change by the game applies from the
            // next one.
            const int rate = app.targetFrameRate() > 0 ? app.targetFrameRate() : 60;
            const auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
            next += period;
            const Clock::time_point now = Clock::now();
            // Adding periods to a fixed schedule evens out small delays. After a long stall, say
            // next lying 50 ms back at 60 frames a second, the schedule restarts from now instead
            // of rushing through the missed frames.
            if (next < now - period)
                next = now;
            // While paused (minimised) nothing is drawn: wait for the window's events instead.
            if (app.isPaused())
                SDL_WaitEventTimeout(nullptr, 100);
            else
                std::this_thread::sleep_until(next);
        }
        // The wait above was given no event to fill, so what woke it is still queued and is
        // handled in this frame.
        RunFrame();
    }
    // Raised here and not in RunFrame, so a caller driving single frames does not get it from
    // them. It is raised even if the loop body did not run at all.
    runtime_.RaiseQuit();
    return frames_ - first;
}

std::optional<Texture2D> WindowFrontEnd::CaptureWindow()
{
    // The view is drawn afresh without stepping the game, because SDL does not promise that the
    // back buffer keeps its contents after a present.
    UpdateView();
    Draw();
    return renderer_->ReadPixels(letterbox_.outputWidth(), letterbox_.outputHeight());
}

Vector2 WindowFrontEnd::WindowPointOf(Vector2 screen)
{
    UpdateView();
    return input_->WindowPointOf(screen);
}

std::uint32_t WindowFrontEnd::windowId() const
{
    return SDL_GetWindowID(window_);
}

} // namespace Engine
