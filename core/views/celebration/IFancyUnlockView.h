#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Vector2.h"

namespace Kestrix::Views
{

// The full-screen celebration as its timeline controllers see it.
class IFancyUnlockView
{
public:
    virtual ~IFancyUnlockView() = default;

    // A tap anywhere while the view is shown and not fading, with the screen position.
    virtual Engine::Sink<Engine::Vector2> TapAction() = 0;
    virtual Engine::Sink<> HideAction() = 0;
    virtual Engine::Sink<> ShowAction() = 0;
    virtual bool IsClosing() const = 0;
    virtual void SetIsClosing(bool closing) = 0;
    // Fades the view out and then hides it.
    virtual void TapToClose() = 0;
    virtual Engine::Color ActiveWorldColor() const = 0;
};

} // namespace Kestrix::Views
