/*
 * Plays pointer gestures as coroutines that yield a frame between events, so the UI can react to
 * each one before the next arrives.
 */
#include "devtools/testing/AsyncTest.h"

#include "platform/async/Yield.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"

#include <optional>

namespace Kestrix::Testing
{

namespace
{
constexpr int PointerId = 7;
constexpr int DragFrames = 6;
} // namespace

Async::Routine AsyncTest::Tap(Engine::Ref<Engine::GameObject> target)
{
    // The point is taken once, so press and release land on the same spot even if the object moves
    // in between.
    const Engine::GameObject* object = target.Get();
    const auto point = object != nullptr ? events().ScreenPointOf(*object) : std::nullopt;
    if (!point)
        co_return;
    events().PointerDown(PointerId, *point);
    co_await Async::NextFrame();
    events().PointerUp(PointerId, *point);
    co_await Async::NextFrame();
}

Async::Routine AsyncTest::Drag(Engine::Ref<Engine::GameObject> from, Engine::Ref<Engine::GameObject> to)
{
    const auto start = from ? events().ScreenPointOf(*from.Get()) : std::nullopt;
    const auto end = to ? events().ScreenPointOf(*to.Get()) : std::nullopt;
    // Both ends are checked before the press, so a missing target never leaves the pointer held
    // down.
    if (!start || !end)
        co_return;
    events().PointerDown(PointerId, *start);
    co_await Async::NextFrame();
    for (int step = 1; step <= DragFrames; ++step)
    {
        // The cast avoids integer division, which would give 0 until the last step. From x = 0 to
        // x = 60 the moves land on 10, 20 and so on up to 60, so the pointer is already at the end
        // when it is released.
        const float t = static_cast<float>(step) / DragFrames;
        events().PointerMove(PointerId, *start + (*end - *start) * t);
        co_await Async::NextFrame();
    }
    events().PointerUp(PointerId, *end);
    co_await Async::NextFrame();
}

} // namespace Kestrix::Testing
