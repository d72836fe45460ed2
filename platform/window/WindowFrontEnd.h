#pragma once

#include "platform/engine/Vector2.h"
#include "platform/render/Texture2D.h"
#include "platform/window/Letterbox.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace Engine
{

class EventSystem;
class Runtime;
class WindowInput;
class WindowRenderer;

// The window cannot be opened (no video device, no renderer).
class WindowError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Drives a runtime in a desktop window through SDL2: each frame it hands the window's events to
// the input (pointers, focus, pause, quit), steps the runtime and draws the screen's view,
// scaled to the window's size with the game's aspect kept (bars fill the rest) at the drawable's
// full resolution (HiDPI). It paces frames at the application's target frame rate (60 when
// unset) and, while it lives, is the runtime's render backend. Audio stays silent.
class WindowFrontEnd
{
public:
    struct Options
    {
        std::string title = "Tarnwick";
        // Window size in points; 0 fits the game's screen into most of the display.
        int width = 0;
        int height = 0;
        // Paced real-time frames; false steps by the fixed step as fast as it can (tests).
        bool paced = true;
        double step = 1.0 / 60.0;
        // 0: no limit.
        std::int64_t maxFrames = 0;
    };

    // Throws WindowError when SDL cannot open the window or its renderer.
    WindowFrontEnd(Runtime& runtime, EventSystem& events, Options options);
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;
    ~WindowFrontEnd();

    // Whether a display server is named (DISPLAY or WAYLAND_DISPLAY).
    static bool DisplayAvailable();
    // A message box with an error, for a game that cannot start; false when none could be shown.
    static bool ShowError(const std::string& title, const std::string& message);

    // Frames until the app asks to quit (or the window is closed) or the frame limit is reached,
    // then the quit events. The number of frames run.
    std::int64_t Run();
    // One frame: events, a step (of real time when paced, else the fixed step), drawing. False
    // once the app has asked to quit.
    bool RunFrame();
    // One frame of the given game delta, for drivers that keep their own clock.
    bool RunFrame(double delta);

    // What the window shows now, at its drawable's size (row 0 at the bottom).
    std::optional<Texture2D> CaptureWindow();
    // The window point (SDL's mouse coordinates) showing a game screen point.
    Vector2 WindowPointOf(Vector2 screen);
    std::uint32_t windowId() const;
    const Letterbox& letterbox() const { return letterbox_; }
    const WindowRenderer& renderer() const { return *renderer_; }

private:
    void UpdateView();
    void Draw();

    Runtime& runtime_;
    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::shared_ptr<WindowRenderer> renderer_;
    std::unique_ptr<WindowInput> input_;
    Letterbox letterbox_;
    std::int64_t frames_ = 0;
    std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
};

} // namespace Engine
