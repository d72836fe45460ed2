#pragma once

#include "platform/engine/Event.h"

#include <string>

namespace Kestrix::Debugging
{

// One action of the developer menu: a label and what pressing it does. An item may rename
// itself after its action and asks for its button to be redrawn through Refreshed.
class IDebugMenuItem
{
public:
    virtual ~IDebugMenuItem() = default;

    virtual std::string Name() const = 0;
    virtual void Invoke() = 0;
    virtual Engine::Sink<IDebugMenuItem&> Refreshed() = 0;
};

} // namespace Kestrix::Debugging
