#pragma once

#include "platform/engine/Event.h"

#include <functional>

namespace Engine::UI
{

// The listeners of a control (a button's clicks, a toggle's changes). Unlike a plain event its
// owner lets anyone invoke it or clear it, as views rewire their buttons; removal is by the
// connection AddListener returned.
template <class... Args>
class UIEvent
{
public:
    Connection AddListener(std::function<void(Args...)> listener) { return event_.Add(std::move(listener)); }
    void RemoveListener(Connection& connection) { event_.Remove(connection); }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(Args... args) { event_.Invoke(args...); }
    std::size_t listenerCount() const { return event_.Count(); }

private:
    Event<Args...> event_;
};

} // namespace Engine::UI
