#pragma once

#include "devtools/debugging/IDebugMenuItem.h"
#include "platform/engine/Event.h"

namespace Kestrix::Debugging
{

class DebugConsole;
class IDebugMenuView;

// The base of every item of the developer menu: the console to print to and the menu it sits
// in, and the event with which it asks for its button to be redrawn.
class BaseDebugMenuItem : public IDebugMenuItem
{
public:
    Engine::Sink<IDebugMenuItem&> Refreshed() override { return refreshed_; }

protected:
    BaseDebugMenuItem(DebugConsole& debugConsole, IDebugMenuView& debugMenuView)
        : console(debugConsole), debugMenuView(debugMenuView)
    {
    }

    // Raises Refreshed; the event is safe against handlers that come and go while it runs.
    void OnRefresh(IDebugMenuItem& menuItem) { refreshed_.Invoke(menuItem); }

    DebugConsole& console;
    IDebugMenuView& debugMenuView;

private:
    Engine::Event<IDebugMenuItem&> refreshed_;
};

} // namespace Kestrix::Debugging
