#pragma once

#include "platform/engine/Vector2.h"

#include <optional>
#include <string_view>

namespace Engine
{
class EventSystem;
class GameObject;
} // namespace Engine

namespace Engine::Testing
{

class Harness;

// Plays a finger on a harness's screen: presses, moves and releases go through the event system
// like the front end's, one frame each, so handlers see them exactly as a player's. Objects are
// found by name or path among the active objects of the loaded scenes and touched at their
// centre on the screen.
class PointerDriver
{
public:
    PointerDriver(Harness& harness, EventSystem& events, int pointerId = 0);

    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release(Vector2 screen);

    // Press, a frame, release, a frame.
    void Tap(Vector2 screen);
    // False (and nothing happens) when there is no such active object or it is not on screen.
    bool Tap(std::string_view path);
    // Press at from, moves spread over the frames, release at to.
    void Drag(Vector2 from, Vector2 to, int frames = 10);
    bool Drag(std::string_view path, Vector2 delta, int frames = 10);

    // See EventSystem::ScreenPointOf.
    std::optional<Vector2> ScreenPointOf(const GameObject& object) const;

private:
    Harness& harness_;
    EventSystem& events_;
    int pointerId_;
};

} // namespace Engine::Testing
