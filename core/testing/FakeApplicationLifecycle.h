#pragma once

#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "platform/engine/Event.h"

namespace Kestrix::Testing
{

// The app's lifecycle as a test drives it: nothing happens until the test fires an event.
class FakeApplicationLifecycle final : public Util::IApplicationLifecycle
{
public:
    Engine::Sink<> OnApplicationDidStart() override;
    Engine::Sink<bool> OnApplicationPaused() override;
    Engine::Sink<> OnApplicationDidQuit() override;
    Engine::Sink<bool> OnApplicationDidFocus() override;

    Engine::Event<> didStart;
    Engine::Event<bool> paused; // true when the app goes to the background
    Engine::Event<> didQuit;
    Engine::Event<bool> didFocus; // true when the app gains the focus
};

} // namespace Kestrix::Testing
