#include "core/util/lifecycle/ApplicationLifecycle.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/runtime/Format.h"

namespace Kestrix::Util
{

void ApplicationLifecycle::Start()
{
    Engine::Debug::Log("OnApplicationDidStart");
    didStart_.Invoke();
}

void ApplicationLifecycle::OnApplicationPause(bool paused)
{
    Engine::Debug::Log(Engine::Format("OnApplicationPause: {0}", paused));
    // All sound stops while the app is in the background and comes back with it.
    runtime().audio().SetPaused(paused);
    paused_.Invoke(paused);
}

void ApplicationLifecycle::OnApplicationFocus(bool focused)
{
    Engine::Debug::Log(Engine::Format("OnApplicationFocus: {0}", focused));
    didFocus_.Invoke(focused);
}

void ApplicationLifecycle::OnApplicationQuit()
{
    runtime().audio().SetPaused(true);
    didQuit_.Invoke();
}

} // namespace Kestrix::Util
