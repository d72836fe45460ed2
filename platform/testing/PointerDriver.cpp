/*
 * Turns touches into pointer events on the event system, stepping the harness one frame after
 * each. Taps and drags are built from Press, Move and Release, and the overloads that take a path
 * first resolve it to a screen point, returning false before any event is sent if there is none.
 */
#include "platform/testing/PointerDriver.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/testing/Harness.h"
#include "platform/ui/EventSystem.h"

namespace Engine::Testing
{

PointerDriver::PointerDriver(Harness& harness, EventSystem& events, int pointerId)
    : harness_(harness), events_(events), pointerId_(pointerId)
{
}

void PointerDriver::Press(Vector2 screen)
{
    events_.PointerDown(pointerId_, screen);
    harness_.Step();
}

void PointerDriver::Move(Vector2 screen)
{
    events_.PointerMove(pointerId_, screen);
    harness_.Step();
}

void PointerDriver::Release(Vector2 screen)
{
    events_.PointerUp(pointerId_, screen);
    harness_.Step();
}

void PointerDriver::Tap(Vector2 screen)
{
    Press(screen);
    Release(screen);
}

bool PointerDriver::Tap(std::string_view path)
{
    const GameObject* object = harness_.runtime().scenes().Find(path);
    const auto point = object != nullptr ? ScreenPointOf(*object) : std::nullopt;
    if (!point)
        return false;
    // The point is worked out once, so the release lands where the press did even if the object
    // moves in between.
    Tap(*point);
    return true;
}

void PointerDriver::Drag(Vector2 from, Vector2 to, int frames)
{
    Press(from);
    // At least one move is made, which also keeps the division below from dividing by zero.
    frames = frames < 1 ? 1 : frames;
    // From x = 0 to 100 in 10 frames, the moves go to 10, 20 and so on up to 100; with the press
    // and the release the drag takes 12 frames.
    for (int i = 1; i <= frames; ++i)
        Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    Release(to);
}

bool PointerDriver::Drag(std::string_view path, Vector2 delta, int frames)
{
    const GameObject* object = harness_.runtime().scenes().Find(path);
    const auto point = object != nullptr ? ScreenPointOf(*object) : std::nullopt;
    if (!point)
        return false;
    Drag(*point, *point + delta, frames);
    return true;
}

std::optional<Vector2> PointerDriver::ScreenPointOf(const GameObject& object) const
{
    return events_.ScreenPointOf(object);
}

} // namespace Engine::Testing
