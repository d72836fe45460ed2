/*
 * Takes behaviours through their hooks by comparing flags that record what each has been told with
 * the state its object is in now. Attaching, enabling and activity changes lead to Sync, which
 * runs the hooks that are due and queues Start. FlushStarts runs the queued Starts and enters the
 * behaviours in the three frame lists that RunList walks. Destruction waits in a queue until
 * ProcessDestroys runs the hooks, clears the raw pointers from the lists and then frees the
 * objects, in that order.
 */
#include "platform/engine/Lifecycle.h"

#include "platform/async/Scheduler.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <algorithm>

namespace Engine
{
namespace
{

// Behaviours of an object and its subtree, gathered before any hook runs so that hooks may
// change the hierarchy.
void CollectBehaviours(GameObject& object, std::vector<Behaviour*>& out);

} // namespace

Lifecycle::Lifecycle(Runtime& runtime) : runtime_(runtime) {}

Lifecycle::~Lifecycle() = default;

// Keeps a throwing hook from stopping the caller. Flags are changed before the call, so a hook
// that throws counts as run: after a failed Awake, OnEnable still follows.
template <class F>
void Lifecycle::Guard(F&& call)
{
    try
    {
        call();
    }
    catch (...)
    {
        runtime_.ReportException(std::current_exception());
    }
}

void Lifecycle::OnAttached(Component& component)
{
    if (Behaviour* behaviour = component.AsBehaviour())
        Sync(*behaviour);
}

void Lifecycle::OnEnabledChanged(Behaviour& behaviour)
{
    Sync(behaviour);
}

// An object is active if its own flag is set, its parent is active and it isn't being destroyed.
// When the result is unchanged the subtree needs no visit, since it depends on the ancestors
// through this value alone. Own behaviours are handled before children, which gives the hooks
// their parents-first order.
void Lifecycle::RefreshActive(GameObject& object)
{
    const bool parentActive = object.parent_ == nullptr || object.parent_->activeInHierarchy_;
    const bool active = object.activeSelf_ && parentActive && !object.destroying_;
    if (active == object.activeInHierarchy_)
        return;
    // Set before the hooks run: a hook that switches the object back triggers a nested call, and
    // the rest of this loop then follows the new state, as Sync reads the flag afresh.
    object.activeInHierarchy_ = active;
    // By index, as a hook may add components and make the vector grow.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        if (Behaviour* behaviour = object.components_[i]->AsBehaviour())
            Sync(*behaviour);
    // The children as they stand now (a hook may add or remove some), on one stack shared by the
    // nested calls, so that a pooled object going on and off allocates nothing.
    const std::size_t base = refreshStack_.size();
    for (const auto& child : object.children_)
        refreshStack_.emplace_back(*child);
    const std::size_t end = refreshStack_.size();
    // Nested calls push above end and cut back to their own base, so this range stays put, but the
    // vector may reallocate, hence the indexes. A child that a hook destroyed or moved elsewhere
    // is skipped.
    for (std::size_t i = base; i < end; ++i)
        if (GameObject* alive = refreshStack_[i].Get(); alive != nullptr && alive->parent_ == &object)
            RefreshActive(*alive);
    refreshStack_.resize(base);
}

// Brings one behaviour's hooks in line with its state. The flags change before each hook, so a
// hook that changes the state again is handled by the nested call.
void Lifecycle::Sync(Behaviour& behaviour)
{
    if (behaviour.removed_)
        return;
    GameObject& object = behaviour.gameObject();
    if (!object.activeInHierarchy_)
    {
        if (behaviour.enableNotified_)
        {
            behaviour.enableNotified_ = false;
            Guard([&] { behaviour.OnDisable(); });
        }
        // Routines end when the object goes inactive, not when just the behaviour is disabled; the
        // last branch of this method leaves them running.
        if (behaviour.awoken_)
            runtime_.routines().StopAll(behaviour.instanceId());
        return;
    }
    if (!behaviour.awoken_)
    {
        if (deferDepth_ > 0)
        {
            if (!behaviour.awakeQueued_)
            {
                behaviour.awakeQueued_ = true;
                pendingAwake_.push_back(&behaviour);
            }
            return;
        }
        behaviour.awoken_ = true;
        Guard([&] { behaviour.Awake(); });
        // Awake may have switched its own object off. The nested call found enableNotified_ unset
        // and so sent no OnDisable; going on would send OnEnable to an inactive object.
        if (behaviour.removed_ || !object.activeInHierarchy_)
            return;
    }
    if (behaviour.enabled_ && !behaviour.enableNotified_)
    {
        behaviour.enableNotified_ = true;
        Guard([&] { behaviour.OnEnable(); });
        // OnEnable may have disabled the behaviour again, in which case the next enabling queues
        // Start.
        if (!behaviour.started_ && behaviour.enableNotified_)
            QueueStart(behaviour);
    }
    else if (!behaviour.enabled_ && behaviour.enableNotified_)
    {
        behaviour.enableNotified_ = false;
        Guard([&] { behaviour.OnDisable(); });
    }
}

void Lifecycle::EndDeferAwake()
{
    if (--deferDepth_ > 0)
        return;
    // Hooks may defer again (a template made in Awake); those queue afresh.
    std::vector<Behaviour*> pending;
    pending.swap(pendingAwake_);
    for (Behaviour* behaviour : pending)
    {
        if (behaviour == nullptr)
            continue;
        // Cleared first, because a behaviour whose object is inactive stays unawoken in Sync and
        // must be able to queue again in a later deferral.
        behaviour->awakeQueued_ = false;
        Sync(*behaviour);
    }
}

void Lifecycle::QueueStart(Behaviour& behaviour)
{
    if (behaviour.startQueued_)
        return;
    behaviour.startQueued_ = true;
    startQueue_.push_back(&behaviour);
}

void Lifecycle::FlushStarts()
{
    // By index: a Start may create behaviours that queue behind it and start in this flush.
    for (std::size_t i = 0; i < startQueue_.size(); ++i)
    {
        Behaviour* behaviour = startQueue_[i];
        if (behaviour == nullptr)
            continue;
        // Cleared even if Start is skipped below, so a behaviour disabled while it waited can
        // queue again at its next OnEnable.
        behaviour->startQueued_ = false;
        if (behaviour->started_ || !behaviour->enableNotified_ || behaviour->removed_)
            continue;
        behaviour->started_ = true;
        Guard([&] { behaviour->Start(); });
        if (behaviour->removed_)
            continue;
        // Reached once per behaviour, as started_ stays set, so no list holds it twice. The order
        // of the Starts becomes the order of the frame hooks.
        fixedUpdate_.push_back(behaviour);
        update_.push_back(behaviour);
        lateUpdate_.push_back(behaviour);
    }
    startQueue_.clear();
}

// Entries are nulled during the walk and erased after it, so indexes hold while hooks run. With
// [a, b, c] and b lacking the bit, the list goes to [a, null, c] and then [a, c]. A disabled
// behaviour is passed over but keeps its place.
void Lifecycle::RunList(std::vector<Behaviour*>& list, void (Behaviour::*hook)(), std::uint8_t bit)
{
    bool compact = false;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Behaviour* behaviour = list[i];
        if (behaviour == nullptr)
            continue;
        if ((behaviour->usedHooks_ & bit) == 0 || behaviour->removed_)
        {
            list[i] = nullptr;
            compact = true;
            continue;
        }
        if (!behaviour->enableNotified_)
            continue;
        Guard([&] { (behaviour->*hook)(); });
        // The bit may be cleared during the call; the entry then goes for good, as FlushStarts
        // adds a behaviour just once.
        if ((behaviour->usedHooks_ & bit) == 0)
        {
            list[i] = nullptr;
            compact = true;
        }
    }
    if (compact)
        std::erase(list, nullptr);
}

void Lifecycle::RunFixedUpdate()
{
    RunList(fixedUpdate_, &Behaviour::FixedUpdate, Behaviour::FixedUpdateHook);
}

void Lifecycle::RunUpdate()
{
    RunList(update_, &Behaviour::Update, Behaviour::UpdateHook);
}

void Lifecycle::RunLateUpdate()
{
    RunList(lateUpdate_, &Behaviour::LateUpdate, Behaviour::LateUpdateHook);
}

void Lifecycle::MarkForDestroy(Object& object)
{
    if (object.markedForDestroy_)
        return;
    object.markedForDestroy_ = true;
    // The raw pointer may be followed only while the token is alive; a scene unload can free the
    // object first.
    destroyQueue_.push_back({object.LifeToken(), &object});
}

void Lifecycle::ProcessDestroys()
{
    // OnDestroy may destroy more; those go in the next round of the same end of frame.
    while (!destroyQueue_.empty())
    {
        std::vector<PendingDestroy> batch;
        batch.swap(destroyQueue_);
        // Hooks for the whole batch come before the first deletion, so they can still reach the
        // other objects dying with them. CompactLists has to sit between the two loops, because it
        // reads through raw pointers that Delete would leave dangling.
        for (const auto& pending : batch)
            if (!pending.life.expired())
                RunDestroyHooks(*pending.object);
        CompactLists();
        // Deleting a parent frees its children, so a child marked later in the batch has expired
        // by its turn.
        for (const auto& pending : batch)
            if (!pending.life.expired())
                Delete(*pending.object);
    }
}

void Lifecycle::RunDestroyHooks(Object& object)
{
    if (auto* behaviour = dynamic_cast<Behaviour*>(&object))
    {
        RunDestroyHooks(*behaviour);
        return;
    }
    auto* gameObject = dynamic_cast<GameObject*>(&object);
    if (gameObject == nullptr)
        return;
    // Inactive first (OnDisable, routines stopped), then OnDestroy, parents before children.
    gameObject->destroying_ = true;
    // Sends OnDisable through the subtree, since destroying_ makes the object count as inactive
    // whatever its own flag says.
    RefreshActive(*gameObject);
    std::vector<Behaviour*> behaviours;
    CollectBehaviours(*gameObject, behaviours);
    for (Behaviour* behaviour : behaviours)
        RunDestroyHooks(*behaviour);
    // Hooks may have added behaviours to the dying subtree; they go too.
    behaviours.clear();
    CollectBehaviours(*gameObject, behaviours);
    for (Behaviour* behaviour : behaviours)
        RunDestroyHooks(*behaviour);
}

void Lifecycle::RunDestroyHooks(Behaviour& behaviour)
{
    if (behaviour.removed_)
        return;
    // Applies when a single component is destroyed on an active object; for a whole object
    // RefreshActive has already done this.
    if (behaviour.enableNotified_)
    {
        behaviour.enableNotified_ = false;
        Guard([&] { behaviour.OnDisable(); });
    }
    runtime_.routines().StopAll(behaviour.instanceId());
    if (behaviour.awoken_ && !behaviour.destroyNotified_)
    {
        behaviour.destroyNotified_ = true;
        Guard([&] { behaviour.OnDestroy(); });
    }
    behaviour.removed_ = true;
    listsDirty_ = true;
}

void Lifecycle::Delete(Object& object)
{
    if (auto* gameObject = dynamic_cast<GameObject*>(&object))
    {
        auto& owners = gameObject->OwnerList();
        auto it = std::find_if(owners.begin(), owners.end(),
                               [&](const auto& owned) { return owned.get() == gameObject; });
        if (it == owners.end())
            return;
        // Moved out and erased before the destructor runs, so the list is already without the
        // object if destruction reaches back to it.
        std::unique_ptr<GameObject> owned = std::move(*it);
        owners.erase(it);
        owned.reset();
        return;
    }
    auto* component = dynamic_cast<Component*>(&object);
    if (component == nullptr)
        return;
    if (component == &component->gameObject().transform())
    {
        Debug::LogError("Can't destroy the Transform of '" + component->gameObject().name() +
                        "'; destroy the object instead");
        // The Transform lives on, so a later Destroy must be able to queue it again.
        component->markedForDestroy_ = false;
        return;
    }
    auto& components = component->gameObject().components_;
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& owned) { return owned.get() == component; });
    if (it == components.end())
        return;
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
    owned.reset();
}

// Must run after removed_ is set and before the objects are freed. The flag spares a walk through
// five lists at the end of a frame in which no behaviour was removed.
void Lifecycle::CompactLists()
{
    if (!listsDirty_)
        return;
    listsDirty_ = false;
    const auto removed = [](Behaviour* behaviour) { return behaviour == nullptr || behaviour->removed_; };
    std::erase_if(fixedUpdate_, removed);
    std::erase_if(update_, removed);
    std::erase_if(lateUpdate_, removed);
    std::erase_if(startQueue_, removed);
    std::erase_if(pendingAwake_, removed);
}

void Lifecycle::DestroyScene(Scene& scene)
{
    // Rounds, because hooks may create objects in the dying scene; a scene that keeps refilling
    // itself loses the hooks after a few rounds.
    constexpr int roundsWithHooks = 8;
    for (int round = 0; !scene.roots_.empty(); ++round)
    {
        std::vector<Ref<GameObject>> roots;
        for (const auto& root : scene.roots_)
            roots.emplace_back(*root);
        for (const auto& root : roots)
        {
            GameObject* alive = root.Get();
            // A hook of an earlier root may have destroyed this one or moved it to another scene,
            // where it is left alone.
            if (alive == nullptr || &alive->scene() != &scene)
                continue;
            // Rounds 0 to 7 run hooks. From round 8 routines are stopped and behaviours marked
            // removed without a call, so no hook can refill the scene again.
            if (round < roundsWithHooks)
            {
                RunDestroyHooks(*alive);
                continue;
            }
            std::vector<Behaviour*> behaviours;
            CollectBehaviours(*alive, behaviours);
            for (Behaviour* behaviour : behaviours)
            {
                runtime_.routines().StopAll(behaviour->instanceId());
                behaviour->removed_ = true;
            }
        }
        // Set here because the path without hooks doesn't go through RunDestroyHooks.
        listsDirty_ = true;
        CompactLists();
        for (const auto& root : roots)
            if (GameObject* alive = root.Get(); alive != nullptr && &alive->scene() == &scene)
                Delete(*alive);
    }
}

// Returns a snapshot, so broadcast hooks may change the hierarchy while the result is walked. The
// active scene comes before the survivors.
std::vector<Behaviour*> Lifecycle::ActiveBehaviours() const
{
    std::vector<Behaviour*> behaviours;
    const auto collect = [&](GameObject& object)
    {
        for (const auto& component : object.components_)
            if (Behaviour* behaviour = component->AsBehaviour();
                behaviour != nullptr && behaviour->enableNotified_)
                behaviours.push_back(behaviour);
        return true;
    };
    runtime_.scenes().activeScene().VisitHierarchy(false, collect);
    runtime_.scenes().dontDestroyOnLoadScene().VisitHierarchy(false, collect);
    return behaviours;
}

void Lifecycle::BroadcastPause(bool paused)
{
    // Checked again because an earlier hook of this broadcast may have disabled the behaviour
    // after the snapshot.
    for (Behaviour* behaviour : ActiveBehaviours())
        if (behaviour->enableNotified_ && !behaviour->removed_)
            Guard([&] { behaviour->OnApplicationPause(paused); });
}

void Lifecycle::BroadcastFocus(bool focused)
{
    for (Behaviour* behaviour : ActiveBehaviours())
        if (behaviour->enableNotified_ && !behaviour->removed_)
            Guard([&] { behaviour->OnApplicationFocus(focused); });
}

void Lifecycle::BroadcastQuit()
{
    for (Behaviour* behaviour : ActiveBehaviours())
        if (behaviour->enableNotified_ && !behaviour->removed_)
            Guard([&] { behaviour->OnApplicationQuit(); });
}

namespace
{

void CollectBehaviours(GameObject& object, std::vector<Behaviour*>& out)
{
    // Inactive objects are included, as RunDestroyHooks has switched the subtree off before it
    // collects.
    object.VisitHierarchy(true,
                          [&](GameObject& each)
                          {
                              for (std::size_t i = 0; i < each.componentCount(); ++i)
                                  if (auto* behaviour = dynamic_cast<Behaviour*>(&each.GetComponentAt(i)))
                                      out.push_back(behaviour);
                              return true;
                          });
}

} // namespace
} // namespace Engine
