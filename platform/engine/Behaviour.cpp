/*
 * Passes a behaviour's enable switch and coroutine calls to the runtime's lifecycle and scheduler,
 * and supplies the default frame hooks. Routines start under the behaviour's instance id, which
 * the stop calls use to find them.
 */
#include "platform/engine/Behaviour.h"

#include "platform/async/Scheduler.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Runtime.h"

namespace Engine
{

void Behaviour::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    // Stored before the lifecycle is told, so it sees the new value.
    enabled_ = enabled;
    runtime().lifecycle().OnEnabledChanged(*this);
}

Async::RoutineHandle Behaviour::StartCoroutine(Async::Routine routine)
{
    if (!gameObject().activeInHierarchy() || removed_)
    {
        Debug::LogError("Coroutine couldn't be started because the game object '" + gameObject().name() +
                        "' is inactive!");
        return {};
    }
    return runtime().routines().Start(std::move(routine), instanceId());
}

void Behaviour::StopCoroutine(const Async::RoutineHandle& routine)
{
    auto state = routine.state();
    // A routine hosted by another behaviour, or a handle without a state, is ignored silently.
    if (state && state->host == instanceId())
        runtime().routines().Stop(routine);
}

void Behaviour::StopAllCoroutines()
{
    runtime().routines().StopAll(instanceId());
}

// The base hooks only run for behaviours that do not override them: they take the behaviour
// off that hook's list.
void Behaviour::FixedUpdate()
{
    // Clears one bit and keeps the rest: 7 becomes 6, so Update and LateUpdate stay listed.
    usedHooks_ &= static_cast<std::uint8_t>(~FixedUpdateHook);
}

void Behaviour::Update()
{
    usedHooks_ &= static_cast<std::uint8_t>(~UpdateHook);
}

void Behaviour::LateUpdate()
{
    usedHooks_ &= static_cast<std::uint8_t>(~LateUpdateHook);
}

} // namespace Engine
