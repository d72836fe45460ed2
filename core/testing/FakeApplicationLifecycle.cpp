/*
 * Hands out each public event of the fake as the sink that listeners subscribe to, so a test that
 * fires the event reaches them.
 */
#include "core/testing/FakeApplicationLifecycle.h"

namespace Kestrix::Testing
{

Engine::Sink<> FakeApplicationLifecycle::OnApplicationDidStart()
{
    return didStart;
}

Engine::Sink<bool> FakeApplicationLifecycle::OnApplicationPaused()
{
    return paused;
}

Engine::Sink<> FakeApplicationLifecycle::OnApplicationDidQuit()
{
    return didQuit;
}

Engine::Sink<bool> FakeApplicationLifecycle::OnApplicationDidFocus()
{
    return didFocus;
}

} // namespace Kestrix::Testing
