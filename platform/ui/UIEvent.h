#pragma once

#include "platform/engine/Event.h"

namespace Engine::UI
{

// The listeners of a control (a button's clicks, a toggle's changes): an event like any other,
// which its owner lets anyone invoke or clear, as views rewire their buttons.
template <class... Args>
using UIEvent = Event<Args...>;

} // namespace Engine::UI
