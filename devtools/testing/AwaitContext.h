#pragma once

#include <memory>

namespace Engine
{
class EventSystem;
class Runtime;
} // namespace Engine

namespace Kestrix::Testing
{

// What a scripted wait reads and drives: the running game, its pointer input, and the life of
// the script that asked for it (its waits end quietly when the script does).
struct AwaitContext
{
    Engine::Runtime& runtime;
    Engine::EventSystem& events;
    std::weak_ptr<const void> owner;
};

} // namespace Kestrix::Testing
