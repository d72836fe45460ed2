#pragma once

#include "platform/async/Lifetime.h"
#include "platform/di/Deps.h"
#include "platform/di/Error.h"
#include "platform/di/SignalBus.h"
#include "platform/di/detail/Arena.h"
#include "platform/di/detail/Binding.h"
#include "platform/di/detail/FlatArray.h"
#include "platform/di/detail/OwnedList.h"
#include "platform/di/detail/PointerMap.h"
#include "platform/di/detail/ResolveStack.h"
#include "platform/di/detail/StableList.h"
#include "platform/di/detail/TypeKey.h"
#include "platform/engine/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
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

// Where a list resolution puts each object, already cast to the contract.
struct ListSink
{
    void* list;
    void (*add)(void* list, void* object);
};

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
// their scene. Routines and tasks of the objects it made end with it: once it is disposed they
// are dropped, never resumed into them.
class Container
{
public:
    Container();
    explicit Container(Container& parent);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* parent() const { return parent_; }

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
    SignalBus* signals() const { return bus_.get(); }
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
    bool started() const { return rootsResolved_; }
    // This container's own bindings (not its parent's), in binding order.
    std::vector<BindingRow> Bindings() const;
    bool disposed() const { return disposed_; }

private:
    friend struct Detail::ContainerAccess;
    friend void Detail::MakeFromPlan(Container&, Detail::ResolveStack&, const Detail::Binding&,
                                     Detail::Objects&);

    // What the container knows of one type: the bindings of it as a contract, in binding order
    // (a chain through contracts_), and the binding that holds its single slot as an implementation.
    // 32 bytes, so that an index scales to its entry by a shift.
    struct alignas(32) TypeEntry
    {
        std::uint32_t head = Detail::Contract::None;
        std::uint32_t tail = Detail::Contract::None;
        Detail::Binding* single = nullptr;
        void* made = nullptr; // the contract's object once made, while one binding without id has it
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
    // One binding being made by MakePlanned, with the frame a nested request would push.
    struct PlanStep
    {
        Detail::ResolveStack::Frame frame;
        Detail::Binding* binding;
        Detail::Made* made;
        const Detail::NewPlan* plan;
        const Detail::Key* next; // the next dependency of the plan to look at
        const Detail::Key* end;
        std::uint32_t handed;  // where its dependencies found so far start in handed_
        Detail::Upcast upcast; // when the step below waits for it, to the contract it asked for
    };
    // An initialise or dispose hook: the object as its interface, or an object made here as its
    // implementation, with the call that runs the hook on it.
    struct Hook
    {
        void* object;
        Detail::HookFn run;
    };
    // Where an owned object lies, for OwnerScope.
    struct Range
    {
        std::uintptr_t begin;
        std::uintptr_t end;
    };

    // The container as the owner of what it made.
    class Scope final : public Async::OwnerScope
    {
    public:
        explicit Scope(const Container& container) : container_(container) {}
        bool Owns(const void* address) const override;
        std::weak_ptr<const void> LifeToken() const override { return container_.life_; }

    private:
        const Container& container_;
    };

    // A new binding in the order of the table, under contracts that are hooks as `hooks` says;
    // with `upcasts` its implementation is known, and with `makeNew` it is made new by that.
    Detail::Binding& AddBinding(std::span<const Detail::Key> contracts, const std::uint8_t* hooks,
                                const Detail::Upcast* upcasts, Detail::Key impl,
                                const Detail::NewPlan* makeNew);
    [[gnu::noinline]] void ReserveContracts(std::size_t count);
    void SetUpcasts(Detail::Binding& binding, std::span<const Detail::Upcast> upcasts);
    void SetId(Detail::Binding& binding, std::string_view id);
    void* ResolveOne(Detail::Key contract, std::string_view id, Detail::ResolveStack& stack, bool optional);
    const Detail::Contract* Match(const TypeEntry& entry, Detail::Key contract, std::string_view id,
                                  const Detail::ResolveStack& stack) const;
    // Out of the common path, so that a chain of requests keeps small frames.
    [[gnu::noinline]] void* ResolveTransient(Detail::Binding& binding, Detail::Upcast upcast, Detail::Key contract,
                                             std::string_view id, Detail::ResolveStack& stack);
    [[noreturn]] void ThrowDisposed(Detail::Key contract, std::string_view id) const;
    [[noreturn]] void ThrowAmbiguous(Detail::Key contract, std::string_view id, std::size_t count,
                                     const Detail::ResolveStack& stack) const;
    void ResolveList(Detail::Key contract, std::string_view id, Detail::ResolveStack& stack,
                     Detail::ListSink out);
    [[noreturn]] void ThrowUnbound(Detail::Key contract, std::string_view id,
                                   const Detail::ResolveStack& stack) const;
    // The objects of a binding, made now unless they were already; a transient binding makes
    // them into `scratch`.
    const Detail::Objects& Obtain(Detail::Binding& binding, const std::type_info& contract,
                                  Detail::ResolveStack& stack, Detail::Objects& scratch);
    // What a cached or single binding made, made now unless it was already.
    Detail::Made& MadeOf(Detail::Binding& binding, const std::type_info& contract, Detail::ResolveStack& stack);
    void Make(Detail::Binding& binding, Detail::Made& made, const std::type_info& contract,
              Detail::ResolveStack& stack);
    // Marks what a binding made as made, and lets later requests of a contract bound only here
    // take it without a look-up.
    void Finish(const Detail::Binding& binding, Detail::Made& made);
    // Makes a binding made new, and the chain of dependencies it leads to, in the order and with
    // the frames of nested requests, but from a list of its own; false, having done nothing,
    // when the list has no room.
    [[gnu::noinline]] bool MakePlanned(Detail::Binding& root, Detail::Made& made,
                                       const std::type_info& contract, Detail::ResolveStack& stack);
    enum class Ahead : std::uint8_t
    {
        Answered, // the request finds what is made, or a failure, without making anything
        Make,     // the request makes a planned binding of this container first
        Stop,     // the request does more: the making asks for it itself
    };
    // What a request for the type without id would do next, and its answer when one is at hand.
    Ahead LookAhead(Detail::Key type, Detail::Binding*& binding, Detail::Made*& made, void*& answer,
                    Detail::Upcast& upcast);
    // A planned object made in the arena from the dependencies it is handed.
    void* Construct(const Detail::NewPlan& plan, void* const* dependencies)
    {
        void* object = plan.construct(arena_.Allocate(plan.size, plan.alignment), dependencies);
        if (plan.destroy != nullptr)
            owned_.Add(object, plan.destroy);
        return object;
    }
    [[gnu::noinline]] void ReservePlan();
    void PushPlanned(Detail::Binding& binding, Detail::Made& made, const std::type_info& contract,
                     Detail::ResolveStack& stack);
    void PopPlanned(Detail::ResolveStack& stack);
    void* OneOf(const Detail::Objects& objects, Detail::Upcast upcast, Detail::Key contract, std::string_view id,
                const Detail::ResolveStack& stack) const;
    [[noreturn]] void ThrowNoSource(const Detail::Binding& binding, const std::type_info& contract,
                                    const Detail::ResolveStack& stack) const;
    // The bindings of a contract, or null.
    TypeEntry* Lookup(Detail::Key type);
    // The entry of a type by its index, added when missing.
    TypeEntry& EntryOf(std::uint32_t index)
    {
        if (index >= types_.size()) [[unlikely]]
            GrowTypes(index);
        return types_[index];
    }
    [[gnu::noinline]] void GrowTypes(std::uint32_t index);
    Detail::Made& SingleFor(Detail::Binding& binding);
    void RequireSameSource(const Detail::Binding& first, const Detail::Binding& binding) const;
    // An object in the arena: the arena's blocks say where it lies.
    [[gnu::noinline]] void OwnInArena(void* object, void (*destroy)(void*)) { owned_.Add(object, destroy); }
    void* Own(void* object, void (*destroy)(void*), std::size_t size)
    {
        owned_.Add(object, destroy);
        const auto begin = reinterpret_cast<std::uintptr_t>(object);
        rangesSorted_ = rangesSorted_ && (ranges_.empty() || ranges_.back().begin < begin);
        ranges_.push_back({begin, begin + size});
        return object;
    }
    void QueueInject(const void* key, void* object, const std::type_info& type, InjectFn inject);
    void EnsureInjected(const void* key, Detail::ResolveStack& stack);
    void FlushInjects();
    bool AddHooks(const Detail::Binding& binding, const Detail::Objects& objects, Detail::Made* made);
    // Makes a binding at the start when it is eager or has hooks, and lists its hooks; true when
    // they came from elsewhere and may repeat.
    bool MakeRoot(Detail::Binding& binding);
    void PushHooks(std::uint8_t bit, const Detail::Contract& contract, const Detail::Objects& objects,
                   const Detail::NewPlan* made);
    void RemoveRepeatedHooks();
    void RequireOpen() const
    {
        if (rootsResolved_ || disposed_)
            ThrowClosed();
    }
    [[noreturn]] void ThrowClosed() const;

    // Scene sources.
    Engine::Runtime& RequireRuntime(const std::type_info& requester) const;
    Engine::Scene& RequireScene(const std::type_info& requester) const;
    void FindInScene(void* (*match)(Engine::Component&), bool all, const std::type_info& type,
                     Detail::ResolveStack& stack, Detail::Objects& out);
    Engine::GameObject& NewGameObject(std::string name, bool surviveSceneLoads,
                                      const std::type_info& requester);
    Engine::Transform* GroupObject(std::string_view group, const std::type_info& requester);
    void InjectHierarchy(Engine::GameObject& root, const void* except, Detail::ResolveStack& stack);

    Container* parent_ = nullptr;
    Engine::Runtime* runtime_ = nullptr;
    Engine::Scene* scene_ = nullptr;
    std::unique_ptr<SignalBus> bus_;
    Detail::StableList<Detail::Binding> bindings_;
    std::vector<std::unique_ptr<std::string>> ids_; // the texts of the bindings' ids
    Detail::FlatArray<Detail::Contract> contracts_;
    Detail::FlatArray<TypeEntry> types_;  // by type index
    Detail::Arena arena_;                 // the objects made new, destroyed through owned_
    Detail::OwnedList owned_;
    mutable std::vector<Range> ranges_;
    mutable bool rangesSorted_ = true;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
    Scope scope_{*this};
    Async::OwnerScopes::Registration scopeRegistration_;
    // The making list: memory reserved once, never moved while it holds steps, as frames point
    // into it. Its steps lie from its beginning to planTop_; its size stays zero.
    Detail::FlatArray<PlanStep> plan_;
    PlanStep* planTop_ = nullptr;
    PlanStep* planEnd_ = nullptr;
    Detail::FlatArray<void*> handed_; // the dependencies found for the plan's steps, by step
    std::vector<PendingInject> pending_;
    Detail::PointerMap<std::uint32_t> pendingIndex_; // by complete object: index in pending_
    Detail::FlatArray<Hook> initializables_;
    std::vector<ITickable*> tickables_;
    Detail::FlatArray<Hook> disposables_;
    // Bindings under each hook contract (by the hook's bit), to size the lists.
    std::uint32_t hookBindings_[3]{};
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
