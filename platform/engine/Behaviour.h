#pragma once

#include "platform/async/RoutineHandle.h"
#include "platform/engine/Component.h"

#include <cstdint>

namespace Async
{
class Routine;
}

namespace Engine
{

// A component with the lifecycle hooks. The runtime calls them in this order:
// - Awake once, when the object is first active in the hierarchy (at once for an active object,
//   after the builder for scenes and templates), then OnEnable when the behaviour is enabled;
// - Start once, before the behaviour's first FixedUpdate or Update;
// - FixedUpdate per fixed step, Update and LateUpdate per frame, while active and enabled;
// - OnDisable when it stops being active and enabled; on destruction OnDisable, then OnDestroy
//   (only for behaviours that were awake);
// - the application hooks for pause, focus and quit, to active and enabled behaviours.
// Parents come before their children. Hooks may be overridden with any access; the runtime calls
// them through this class. An override must not call the base FixedUpdate, Update or LateUpdate:
// the base versions tell the runtime that the hook is not used, so it stops calling it.
class Behaviour : public Component
{
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return enableNotified_; }

    // Runs the routine up to its first wait. Routines stop when the object is deactivated or
    // destroyed (not when the behaviour is merely disabled). On an inactive object nothing
    // starts and an error is logged.
    Async::RoutineHandle StartCoroutine(Async::Routine routine);
    void StopCoroutine(const Async::RoutineHandle& routine);
    void StopAllCoroutines();

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Lifecycle;

    enum Hook : std::uint8_t
    {
        FixedUpdateHook = 1,
        UpdateHook = 2,
        LateUpdateHook = 4,
    };

    Behaviour* AsBehaviour() override { return this; }

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool awakeQueued_ = false;
    bool enableNotified_ = false;
    bool destroyNotified_ = false;
    bool removed_ = false;
    std::uint8_t usedHooks_ = FixedUpdateHook | UpdateHook | LateUpdateHook;
};

} // namespace Engine
