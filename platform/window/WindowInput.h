#pragma once

#include "platform/engine/Vector2.h"
#include "platform/window/Letterbox.h"

#include <cstdint>
#include <map>
#include <optional>

union SDL_Event;

namespace Engine
{

class EventSystem;
class Runtime;

// Turns the window's SDL events into the engine's input and lifecycle: the left mouse button and
// each finger become a pointer (press, move while held, release) at the game's screen point under
// it; a press in the bars outside the game's area is ignored, and a held pointer that leaves the
// area is kept at its edge. Focus loss releases held pointers and unfocuses the app; minimising
// or hiding the window pauses it until it is shown again; closing the window asks to quit.
class WindowInput
{
public:
    WindowInput(Runtime& runtime, EventSystem& events);

    // Where the game is in the window: the letterbox in drawable pixels, and the window's size in
    // points (drawable pixels differ from points on HiDPI screens).
    void SetView(const Letterbox& letterbox, Vector2 windowPoints);

    // False for events it has no use for.
    bool Handle(const SDL_Event& event);

    // Releases every held pointer where it last was.
    void ReleaseAll();

    // The game's screen point under a window point; nullopt in the bars.
    std::optional<Vector2> ScreenPointAt(Vector2 windowPoint) const;
    // The window point showing a game screen point.
    Vector2 WindowPointOf(Vector2 screen) const;

private:
    int FreePointerId() const;

    Runtime& runtime_;
    EventSystem& events_;
    Letterbox letterbox_;
    Vector2 pixelsPerPoint_{1.0f, 1.0f};
    Vector2 windowPoints_{1.0f, 1.0f};

    struct Held
    {
        int pointerId = 0;
        Vector2 last;
    };
    std::optional<Held> mouse_;
    std::map<std::int64_t, Held> fingers_;
};

} // namespace Engine
