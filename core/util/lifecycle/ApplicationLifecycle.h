#pragma once

#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "platform/di/Deps.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Event.h"

namespace Kestrix::Util
{

// Turns the engine's application hooks into events. It sits on its own scene object that
// survives scene loads; sound follows the app into and out of the background.
class ApplicationLifecycle final : public Engine::Behaviour, public IApplicationLifecycle
{
public:
    using Interfaces = Di::Implements<IApplicationLifecycle>;

    Engine::Sink<> OnApplicationDidStart() override { return didStart_; }
    Engine::Sink<bool> OnApplicationPaused() override { return paused_; }
    Engine::Sink<> OnApplicationDidQuit() override { return didQuit_; }
    Engine::Sink<bool> OnApplicationDidFocus() override { return didFocus_; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    Engine::Event<> didStart_;
    Engine::Event<bool> paused_;
    Engine::Event<> didQuit_;
    Engine::Event<bool> didFocus_;
};

} // namespace Kestrix::Util
