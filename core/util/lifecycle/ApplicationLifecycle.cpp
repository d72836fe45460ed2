#include "core/util/lifecycle/ApplicationLifecycle.h"

#include "platform/engine/Debug.h"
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
    paused_.Invoke(paused);
}

void ApplicationLifecycle::OnApplicationFocus(bool focused)
{
    Engine::Debug::Log(Engine::Format("OnApplicationFocus: {0}", focused));
    didFocus_.Invoke(focused);
}

void ApplicationLifecycle::OnApplicationQuit()
{
    didQuit_.Invoke();
}

} // namespace Kestrix::Util
