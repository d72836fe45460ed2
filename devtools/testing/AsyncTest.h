#pragma once

#include "devtools/testing/AwaitBuilder.h"
#include "platform/async/Routine.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace Engine
{
class EventSystem;
class GameObject;
class Runtime;
} // namespace Engine

namespace Kestrix::Testing
{

// The base of scripted UI tests. Its member routines and every wait they start end with it, so
// a test that is thrown away leaves nothing running.
class AsyncTest
{
public:
    AsyncTest(Engine::Runtime& runtime, Engine::EventSystem& events) : runtime_(runtime), events_(events) {}
    AsyncTest(const AsyncTest&) = delete;
    AsyncTest& operator=(const AsyncTest&) = delete;
    virtual ~AsyncTest() = default;

    std::weak_ptr<const void> LifeToken() const { return life_; }

protected:
    AwaitBuilder Await() const { return AwaitBuilder(AwaitContext{runtime_, events_, life_}); }
    Engine::Runtime& runtime() const { return runtime_; }
    Engine::EventSystem& events() const { return events_; }

    // A finger's tap on the object's screen point, and a drag from one object's point to
    // another's, a frame a step; nothing when an object is gone or off screen.
    Async::Routine Tap(Engine::Ref<Engine::GameObject> target);
    Async::Routine Drag(Engine::Ref<Engine::GameObject> from, Engine::Ref<Engine::GameObject> to);

private:
    Engine::Runtime& runtime_;
    Engine::EventSystem& events_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

} // namespace Kestrix::Testing
