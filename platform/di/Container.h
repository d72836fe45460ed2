#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Error.h"
#include "platform/di/SignalBus.h"
#include "platform/di/detail/Binding.h"
#include "platform/di/detail/ResolveStack.h"
#include "platform/engine/Component.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine
{
class GameObject;
class Resources;
class Runtime;
class Scene;
class Transform;
} // namespace Engine

namespace Di
{

class IDisposable;
class IInitializable;
class ITickable;
template <class Impl, class... Contracts>
class BindingBuilder;
template <class FactoryType>
class FactoryBuilder;
template <class PoolType>
class PoolBuilder;

namespace Detail
{
struct ContainerAccess;

// The implementation of a binding before To/From names one: the contract itself when there
// is one, else nothing yet.
struct Unset
{
};
template <class... Contracts>
struct DefaultImpl
{
    using Type = Unset;
};
template <class Contract>
struct DefaultImpl<Contract>
{
    using Type = Contract;
};

template <class T, class Interfaces>
struct InterfacesOf;
template <class T, class... Interfaces>
struct InterfacesOf<T, Implements<Interfaces...>>
{
    using Builder = BindingBuilder<T, Interfaces...>;
    using SelfBuilder = BindingBuilder<T, T, Interfaces...>;
};
} // namespace Detail

// One binding as its installer wrote it, for tests that hold an installer to its table.
struct BindingRow
{
    std::vector<const std::type_info*> contracts;
    const std::type_info* implementation = nullptr;
    Lifetime lifetime = Lifetime::Transient;
    bool eager = false;
    std::string id;
    std::string source;
};

// A dependency-injection container: installers fill it with bindings, Start makes the eager
// objects and runs the initialise hooks, Tick runs the tick hooks once per frame, Dispose runs
// the dispose hooks and ends the subscriptions made through its signal bus. A child container
// (one per scene) looks up in its parent whatever it does not bind itself, and a list comes
// whole from the nearest container that binds its contract; the parent must outlive the child.
//
// Hooks run in binding order, also on dispose. Objects the container makes are owned by it
// (transient ones too) and destroyed with it, newest first; scene objects it creates belong to
// their scene.
class Container
{
public:
    Container();
    explicit Container(Container& parent);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* Parent() const { return parent_; }

    // Bindings, in the order of the installer's table. `Bind<A, B>().To<Impl>()` binds Impl
    // under A and B; `Bind<T>()` alone makes T itself.
    template <class... Contracts>
    BindingBuilder<typename Detail::DefaultImpl<Contracts...>::Type, Contracts...> Bind();
    // Under every interface that T lists in `T::Interfaces`.
    template <class T>
    typename Detail::InterfacesOf<T, typename T::Interfaces>::Builder BindInterfacesTo();
    // Under T itself and every interface it lists.
    template <class T>
    typename Detail::InterfacesOf<T, typename T::Interfaces>::SelfBuilder BindInterfacesAndSelfTo();
    // A `Di::Factory` subclass, single, its products made new unless told otherwise.
    template <class FactoryType>
    FactoryBuilder<FactoryType> BindFactory();
    // A `Di::Pool` subclass, single, filled with its initial items when the container starts.
    template <class PoolType>
    PoolBuilder<PoolType> BindPool();

    // Gives this container a signal bus of its own. A child of a container with a bus gets one
    // automatically, which sees the parent's declarations.
    void InstallSignalBus();
    // This container's bus, or null when neither it nor a parent installed one.
    SignalBus* Signals() const { return bus_.get(); }
    template <class Signal>
    SignalDeclaration DeclareSignal();

    // Look-ups for installers, contexts and tests; services get theirs through `Inject`.
    template <class T>
    T& Resolve(std::string_view id = {});
    template <class T>
    T* TryResolve(std::string_view id = {});
    template <class T>
    std::vector<T*> ResolveAll(std::string_view id = {});
    // Makes a T with its constructor dependencies followed by `args`; the caller owns it.
    template <class T, class... Args>
    std::unique_ptr<T> Instantiate(Args&&... args);
    // Calls `object.Construct(...)` with the dependencies its `InjectConstruct` names.
    template <class T>
    void Inject(T& object);
    // A new instance of the template under the parent (or at the root of the container's scene),
    // its injectable components injected before anything in it wakes, as factories do.
    Engine::GameObject& InstantiatePrefabResource(std::string_view path, Engine::Transform* parent = nullptr);
    // Injects the components of an object the game built itself (a board made from data), as
    // instantiation injects a template's; build it while awakening is deferred so that nothing
    // in it wakes before this.
    void InjectGameObject(Engine::GameObject& root);

    // Where scene sources look and put what they create: the scene, including its inactive
    // objects, for a scene container; with no scene (the project container) new objects survive
    // scene loads. The scene's injectable components get their Construct when the container
    // starts, or earlier when something asks for them.
    void AttachScene(Engine::Runtime& runtime, Engine::Scene* scene);
    Engine::Scene* scene() const { return scene_; }

    // ResolveRoots then Initialize.
    void Start();
    // Injects the queued objects and makes the eager objects and every object with a hook.
    void ResolveRoots();
    // Runs the initialise hooks, once.
    void Initialize();
    // Runs the tick hooks; one that throws is logged and the others still tick.
    void Tick();
    // Runs every dispose hook (the first failure is rethrown after all ran) and ends the
    // subscriptions made through this container's signal bus. Idempotent.
    void Dispose();
    bool Started() const { return rootsResolved_; }
    // This container's own bindings (not its parent's), in binding order.
    std::vector<BindingRow> Bindings() const;
    bool Disposed() const { return disposed_; }

private:
    friend struct Detail::ContainerAccess;

    struct Entry
    {
        Detail::Binding* binding;
        std::size_t contract;
    };
    using InjectFn = void (*)(Container&, Detail::ResolveStack&, void*);
    struct PendingInject
    {
        const void* key; // the complete object, whatever base it was queued through
        void* object;
        const std::type_info* type;
        InjectFn inject;
        bool done;
    };
    using Owned = std::unique_ptr<void, void (*)(void*)>;

    Detail::Binding& AddBinding(std::vector<Detail::Contract> contracts);
    void* ResolveOne(const std::type_info& contract, std::string_view id, Detail::ResolveStack& stack,
                     bool optional);
    void ResolveList(const std::type_info& contract, std::string_view id, Detail::ResolveStack& stack,
                     std::vector<void*>& out);
    void Produce(Detail::Binding& binding, const std::type_info& contract, Detail::ResolveStack& stack,
                 std::vector<void*>& out);
    Detail::SingleSlot& SingleFor(Detail::Binding& binding);
    void* Own(void* object, void (*destroy)(void*));
    void QueueInject(const void* key, void* object, const std::type_info& type, InjectFn inject);
    void EnsureInjected(const void* key, Detail::ResolveStack& stack);
    void FlushInjects();
    void CollectHooks(Detail::Binding& binding);
    void RequireOpen() const;

    // Scene sources.
    Engine::Runtime& RequireRuntime(const std::type_info& requester) const;
    Engine::Scene& RequireScene(const std::type_info& requester) const;
    void FindInScene(bool (*match)(Engine::Component&), bool all, const std::type_info& type,
                     Detail::ResolveStack& stack, std::vector<Engine::Component*>& out);
    Engine::GameObject& NewGameObject(std::string name, bool surviveSceneLoads,
                                      const std::type_info& requester);
    Engine::Transform* GroupObject(std::string_view group, const std::type_info& requester);
    void InjectHierarchy(Engine::GameObject& root, const void* except, Detail::ResolveStack& stack);

    Container* parent_ = nullptr;
    Engine::Runtime* runtime_ = nullptr;
    Engine::Scene* scene_ = nullptr;
    std::unique_ptr<SignalBus> bus_;
    std::vector<std::unique_ptr<Detail::Binding>> bindings_;
    std::unordered_map<std::type_index, std::vector<Entry>> index_;
    std::unordered_map<std::type_index, Detail::SingleSlot> singles_;
    std::vector<Owned> owned_;
    std::vector<PendingInject> pending_;
    std::unordered_map<const void*, std::size_t> pendingIndex_;
    std::vector<IInitializable*> initializables_;
    std::vector<ITickable*> tickables_;
    std::vector<IDisposable*> disposables_;
    bool rootsResolved_ = false;
    bool initialized_ = false;
    bool disposed_ = false;
};

} // namespace Di

// The template parts of the container, in dependency order.
// clang-format off
#include "platform/di/detail/ContainerAccess.h"
#include "platform/di/detail/Injector.h"
#include "platform/di/detail/SceneSource.h"
#include "platform/di/detail/BindingBuilder.h"
#include "platform/di/detail/FactoryBuilder.h"
#include "platform/di/detail/PoolBuilder.h"
// clang-format on
