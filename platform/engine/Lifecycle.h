#pragma once

#include "platform/engine/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{

class Behaviour;
class Component;
class GameObject;
class Object;
class Runtime;
class Scene;

// The runtime's bookkeeping of behaviours: which hooks are due, the start queue, the per-frame
// lists, deferred awakening and deferred destruction. Objects and components call it when their
// state changes; the frame calls it in its phases. Lists only change at fixed points (Start
// flushes and the end of the frame), so a hook may create, activate or destroy anything.
class Lifecycle
{
public:
    explicit Lifecycle(Runtime& runtime);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;
    ~Lifecycle();

    std::int64_t NextInstanceId() { return ++lastInstanceId_; }

    // Structure changes.
    void OnAttached(Component& component);
    void RefreshActive(GameObject& object);
    void OnEnabledChanged(Behaviour& behaviour);

    // While deferred, new components are queued and get Awake and OnEnable when the outermost
    // deferral ends (see DeferAwake).
    void BeginDeferAwake() { ++deferDepth_; }
    void EndDeferAwake();

    // Destroy takes effect in ProcessDestroys, at the end of the frame.
    void MarkForDestroy(Object& object);
    void ProcessDestroys();
    // Removes every object of the scene now, with OnDisable and OnDestroy.
    void DestroyScene(Scene& scene);

    // Frame phases.
    void FlushStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    // Application hooks, to every active and enabled behaviour of the loaded scenes.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

private:
    struct PendingDestroy
    {
        std::weak_ptr<const void> life;
        Object* object;
    };

    template <class F>
    void Guard(F&& call);
    void Sync(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void RunList(std::vector<Behaviour*>& list, void (Behaviour::*hook)(), std::uint8_t bit);
    void RunDestroyHooks(Object& object);
    void RunDestroyHooks(Behaviour& behaviour);
    void Delete(Object& object);
    void CompactLists();
    std::vector<Behaviour*> ActiveBehaviours() const;

    Runtime& runtime_;
    std::int64_t lastInstanceId_ = 0;
    int deferDepth_ = 0;
    bool listsDirty_ = false;
    std::vector<Ref<GameObject>> refreshStack_;
    std::vector<Behaviour*> pendingAwake_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> fixedUpdate_;
    std::vector<Behaviour*> update_;
    std::vector<Behaviour*> lateUpdate_;
    std::vector<PendingDestroy> destroyQueue_;
};

} // namespace Engine
