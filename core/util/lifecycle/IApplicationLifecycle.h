#pragma once

#include "platform/engine/Event.h"

namespace Kestrix::Util
{

// The app's start, pause, focus and quit, for services that are not scene objects.
class IApplicationLifecycle
{
public:
    virtual ~IApplicationLifecycle() = default;

    virtual Engine::Sink<> OnApplicationDidStart() = 0;
    // True when the app goes to the background, false when it comes back.
    virtual Engine::Sink<bool> OnApplicationPaused() = 0;
    virtual Engine::Sink<> OnApplicationDidQuit() = 0;
    // True when the app gains the focus.
    virtual Engine::Sink<bool> OnApplicationDidFocus() = 0;
};

} // namespace Kestrix::Util
