#include "platform/di/Container.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/IInjectable.h"
#include "platform/di/ITickable.h"
#include "platform/di/TypeName.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

namespace Di
{

namespace
{

std::string Describe(const std::type_info& contract, std::string_view id)
{
    std::string text = TypeName(contract);
    if (!id.empty())
        text += " with id \"" + std::string(id) + "\"";
    return text;
}

// " required by Foo (while making IBar -> Foo)" or nothing for a top-level request.
std::string RequiredBy(const Detail::ResolveStack& stack)
{
    const std::type_info* requester = stack.Requester();
    if (requester == nullptr)
        return {};
    std::string text = " required by " + TypeName(*requester);
    if (stack.frames.size() > 1)
    {
        text += " (while making ";
        for (std::size_t i = 0; i < stack.frames.size(); ++i)
            text += (i > 0 ? " -> " : "") + TypeName(*stack.frames[i].contract);
        text += ")";
    }
    return text;
}

template <class Hook>
void AddOnce(std::vector<Hook*>& hooks, Hook* hook)
{
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end())
        hooks.push_back(hook);
}

bool IsHook(const std::type_info& type)
{
    return type == typeid(IInitializable) || type == typeid(ITickable) || type == typeid(IDisposable);
}

} // namespace

namespace Detail
{

void ThrowNullProduct(const std::type_info& contract)
{
    throw Error("The source of " + TypeName(contract) + " returned nothing");
}

std::string PointerText(const void* pointer)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(pointer));
}

} // namespace Detail

Container::Container() = default;

Container::Container(Container& parent) : parent_(&parent)
{
    if (parent.bus_)
    {
        bus_ = std::make_unique<SignalBus>(*parent.bus_);
        Bind<SignalBus>().FromInstance(*bus_);
    }
}

Container::~Container()
{
    try
    {
        Dispose();
    }
    catch (...)
    {
        Engine::Debug::LogException(std::current_exception());
    }
    // Newest first: whatever was made later may depend on what was made before it.
    while (!owned_.empty())
        owned_.pop_back();
}

void Container::InstallSignalBus()
{
    RequireOpen();
    if (bus_)
        throw Error("This container already has a signal bus");
    bus_ = std::make_unique<SignalBus>();
    Bind<SignalBus>().FromInstance(*bus_);
}

void Container::RequireOpen() const
{
    if (rootsResolved_ || disposed_)
        throw Error("Bindings and declarations are closed once the container has started");
}

Detail::Binding& Container::AddBinding(std::vector<Detail::Contract> contracts)
{
    RequireOpen();
    auto binding = std::make_unique<Detail::Binding>();
    binding->order = bindings_.size();
    binding->contracts = std::move(contracts);
    for (std::size_t i = 0; i < binding->contracts.size(); ++i)
        index_[std::type_index(*binding->contracts[i].type)].push_back({binding.get(), i});
    bindings_.push_back(std::move(binding));
    return *bindings_.back();
}

std::vector<BindingRow> Container::Bindings() const
{
    std::vector<BindingRow> rows;
    rows.reserve(bindings_.size());
    for (const auto& binding : bindings_)
    {
        BindingRow& row = rows.emplace_back();
        for (const Detail::Contract& contract : binding->contracts)
            row.contracts.push_back(contract.type);
        row.implementation = binding->impl;
        row.lifetime = binding->lifetime;
        row.eager = binding->nonLazy;
        row.id = binding->id;
        row.source = binding->source;
    }
    return rows;
}

void* Container::ResolveOne(const std::type_info& contract, std::string_view id, Detail::ResolveStack& stack,
                            bool optional)
{
    if (disposed_)
        throw Error("Resolving " + Describe(contract, id) + " from a disposed container");
    std::string idsOnly;
    for (Container* container = this; container != nullptr; container = container->parent_)
    {
        auto it = container->index_.find(std::type_index(contract));
        if (it == container->index_.end())
            continue;
        const Entry* match = nullptr;
        std::size_t count = 0;
        for (const Entry& entry : it->second)
        {
            if (entry.binding->id == id)
            {
                match = &entry;
                ++count;
            }
            else if (id.empty())
            {
                idsOnly += (idsOnly.empty() ? "\"" : ", \"") + entry.binding->id + "\"";
            }
        }
        if (count == 0)
            continue;
        if (count > 1)
            throw Error(Describe(contract, id) + " has " + std::to_string(count) +
                        " bindings where one was asked for" + RequiredBy(stack) + "; ask for a list");
        const Detail::Binding& binding = *match->binding;
        const Detail::Upcast upcast = binding.contracts[match->contract].upcast;
        // Most requests ask again for what is already made.
        if (binding.lifetime == Lifetime::Single && binding.single != nullptr && binding.single->made &&
            binding.single->objects.size() == 1)
            return upcast(binding.single->objects.front());
        if (binding.lifetime == Lifetime::Cached && binding.cacheMade && binding.cache.size() == 1)
            return upcast(binding.cache.front());
        std::vector<void*> objects;
        container->Produce(*match->binding, contract, stack, objects);
        if (objects.size() != 1)
            throw Error(Describe(contract, id) + " gave " + std::to_string(objects.size()) +
                        " objects where one was asked for" + RequiredBy(stack));
        return upcast(objects.front());
    }
    if (optional)
        return nullptr;
    if (!idsOnly.empty())
        throw Error(TypeName(contract) + " is bound only with ids (" + idsOnly +
                    ") and was asked for without one" + RequiredBy(stack));
    throw Error("No binding for " + Describe(contract, id) + RequiredBy(stack));
}

void Container::ResolveList(const std::type_info& contract, std::string_view id, Detail::ResolveStack& stack,
                            std::vector<void*>& out)
{
    if (disposed_)
        throw Error("Resolving a list of " + Describe(contract, id) + " from a disposed container");
    // The nearest container that binds the contract gives the whole list.
    for (Container* container = this; container != nullptr; container = container->parent_)
    {
        auto it = container->index_.find(std::type_index(contract));
        if (it == container->index_.end())
            continue;
        bool any = false;
        std::vector<void*> objects;
        for (const Entry& entry : it->second)
        {
            if (entry.binding->id != id)
                continue;
            any = true;
            objects.clear();
            container->Produce(*entry.binding, contract, stack, objects);
            for (void* object : objects)
                out.push_back(entry.binding->contracts[entry.contract].upcast(object));
        }
        if (any)
            return;
    }
}

Detail::SingleSlot& Container::SingleFor(Detail::Binding& binding)
{
    if (binding.single != nullptr)
        return *binding.single;
    Detail::SingleSlot& slot = singles_[std::type_index(*binding.impl)];
    if (slot.first == nullptr)
        slot.first = &binding;
    else if (slot.first->source != binding.source)
        throw Error(TypeName(*binding.impl) + " is bound as single from two different sources (" +
                    slot.first->source + ", " + binding.source + "); bind one of them as cached");
    binding.single = &slot;
    return slot;
}

void Container::Produce(Detail::Binding& binding, const std::type_info& contract, Detail::ResolveStack& stack,
                        std::vector<void*>& out)
{
    if (!binding.produce)
    {
        const std::string impl = *binding.impl == typeid(Detail::Unset) ? std::string("no implementation")
                                                                        : TypeName(*binding.impl);
        throw Error(Describe(contract, binding.id) + " is bound to " + impl +
                    ", which the container cannot make: give it a source" + RequiredBy(stack));
    }
    switch (binding.lifetime)
    {
    case Lifetime::Single:
    {
        Detail::SingleSlot& slot = SingleFor(binding);
        if (!slot.made)
        {
            Detail::FrameGuard frame(stack, {&slot, &contract, binding.id, binding.impl});
            std::vector<void*> made;
            binding.produce(*this, stack, made);
            slot.objects = std::move(made);
            slot.made = true;
        }
        out.insert(out.end(), slot.objects.begin(), slot.objects.end());
        return;
    }
    case Lifetime::Cached:
        if (!binding.cacheMade)
        {
            Detail::FrameGuard frame(stack, {&binding, &contract, binding.id, binding.impl});
            std::vector<void*> made;
            binding.produce(*this, stack, made);
            binding.cache = std::move(made);
            binding.cacheMade = true;
        }
        out.insert(out.end(), binding.cache.begin(), binding.cache.end());
        return;
    case Lifetime::Transient:
    {
        Detail::FrameGuard frame(stack, {&binding, &contract, binding.id, binding.impl});
        binding.produce(*this, stack, out);
        return;
    }
    }
}

void* Container::Own(void* object, void (*destroy)(void*))
{
    owned_.emplace_back(object, destroy);
    return object;
}

void Container::QueueInject(const void* key, void* object, const std::type_info& type, InjectFn inject)
{
    if (pendingIndex_.contains(key))
        return;
    pendingIndex_.emplace(key, pending_.size());
    pending_.push_back({key, object, &type, inject, false});
}

void Container::EnsureInjected(const void* key, Detail::ResolveStack& stack)
{
    auto it = pendingIndex_.find(key);
    if (it == pendingIndex_.end() || pending_[it->second].done)
        return;
    // Marked first: two scene objects may each ask for the other in Construct.
    pending_[it->second].done = true;
    const PendingInject pending = pending_[it->second];
    Detail::FrameGuard frame(stack, {key, pending.type, {}, pending.type});
    pending.inject(*this, stack, pending.object);
}

void Container::FlushInjects()
{
    for (std::size_t i = 0; i < pending_.size(); ++i)
    {
        Detail::ResolveStack stack;
        EnsureInjected(pending_[i].key, stack);
    }
}

void Container::CollectHooks(Detail::Binding& binding)
{
    Detail::ResolveStack stack;
    std::vector<void*> objects;
    Produce(binding, *binding.contracts.front().type, stack, objects);
    for (const Detail::Contract& contract : binding.contracts)
    {
        for (void* object : objects)
        {
            void* hook = contract.upcast(object);
            if (*contract.type == typeid(IInitializable))
                AddOnce(initializables_, static_cast<IInitializable*>(hook));
            else if (*contract.type == typeid(ITickable))
                AddOnce(tickables_, static_cast<ITickable*>(hook));
            else if (*contract.type == typeid(IDisposable))
                AddOnce(disposables_, static_cast<IDisposable*>(hook));
        }
    }
}

void Container::Start()
{
    ResolveRoots();
    Initialize();
}

void Container::ResolveRoots()
{
    RequireOpen();
    rootsResolved_ = true;
    FlushInjects();
    // Eager objects and every service with a hook exist from the start, made in binding order.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
    {
        Detail::Binding& binding = *bindings_[i];
        const bool hooked = std::any_of(binding.contracts.begin(), binding.contracts.end(),
                                        [](const Detail::Contract& c) { return IsHook(*c.type); });
        if (binding.nonLazy || hooked)
            CollectHooks(binding);
    }
}

void Container::Initialize()
{
    if (!rootsResolved_)
        ResolveRoots();
    if (initialized_ || disposed_)
        return;
    initialized_ = true;
    for (IInitializable* initializable : initializables_)
        initializable->Initialize();
}

void Container::Tick()
{
    for (std::size_t i = 0; i < tickables_.size() && !disposed_; ++i)
    {
        try
        {
            tickables_[i]->Tick();
        }
        catch (...)
        {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

void Container::Dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    std::exception_ptr failure;
    for (IDisposable* disposable : disposables_)
    {
        try
        {
            disposable->Dispose();
        }
        catch (...)
        {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (bus_)
        bus_->UnsubscribeAll();
    initializables_.clear();
    tickables_.clear();
    disposables_.clear();
    if (failure)
        std::rethrow_exception(failure);
}

void Container::AttachScene(Engine::Runtime& runtime, Engine::Scene* scene)
{
    RequireOpen();
    runtime_ = &runtime;
    scene_ = scene;
    if (scene == nullptr)
        return;
    scene->VisitHierarchy(true,
                          [this](Engine::GameObject& object)
                          {
                              for (std::size_t i = 0; i < object.componentCount(); ++i)
                              {
                                  Engine::Component& component = object.GetComponentAt(i);
                                  if (auto* injectable = dynamic_cast<IInjectable*>(&component))
                                      QueueInject(dynamic_cast<const void*>(&component), injectable,
                                                  typeid(component),
                                                  &Detail::ContainerAccess::InjectInjectable);
                              }
                              return true;
                          });
}

Engine::Runtime& Container::RequireRuntime(const std::type_info& requester) const
{
    if (runtime_ == nullptr)
        throw Error(TypeName(requester) + " comes from the engine, but this container has no scene attached");
    return *runtime_;
}

Engine::Scene& Container::RequireScene(const std::type_info& requester) const
{
    if (scene_ == nullptr)
        throw Error(TypeName(requester) + " is looked up in a scene, but this container has none");
    return *scene_;
}

void Container::FindInScene(bool (*match)(Engine::Component&), bool all, const std::type_info& type,
                            Detail::ResolveStack& stack, std::vector<Engine::Component*>& out)
{
    const std::size_t before = out.size();
    RequireScene(type).VisitHierarchy(true,
                                      [&](Engine::GameObject& object)
                                      {
                                          for (std::size_t i = 0; i < object.componentCount(); ++i)
                                          {
                                              Engine::Component& component = object.GetComponentAt(i);
                                              if (!match(component))
                                                  continue;
                                              out.push_back(&component);
                                              if (!all)
                                                  return false;
                                          }
                                          return true;
                                      });
    if (!all && out.size() == before)
        throw Error("No " + TypeName(type) + " component in scene \"" + scene_->name() +
                    "\" (inactive objects included)" + RequiredBy(stack));
    for (std::size_t i = before; i < out.size(); ++i)
        EnsureInjected(dynamic_cast<const void*>(out[i]), stack);
}

Engine::GameObject& Container::NewGameObject(std::string name, bool surviveSceneLoads,
                                             const std::type_info& requester)
{
    Engine::Runtime& runtime = RequireRuntime(requester);
    Engine::SceneManager& scenes = runtime.scenes();
    Engine::Scene& home = scene_ != nullptr ? *scene_ : scenes.activeScene();
    Engine::GameObject& object = home.CreateGameObject(std::move(name));
    if (surviveSceneLoads || scene_ == nullptr)
        scenes.DontDestroyOnLoad(object);
    return object;
}

Engine::Transform* Container::GroupObject(std::string_view group, const std::type_info& requester)
{
    if (group.empty())
        return nullptr;
    Engine::Scene& scene =
        scene_ != nullptr ? *scene_ : RequireRuntime(requester).scenes().dontDestroyOnLoadScene();
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        if (root->name() == group)
            return &root->transform();
    return &scene.CreateGameObject(std::string(group)).transform();
}

Engine::GameObject& Container::InstantiatePrefabResource(std::string_view path, Engine::Transform* parent)
{
    if (disposed_)
        throw Error("Instantiating \"" + std::string(path) + "\" from a disposed container");
    Engine::Runtime& runtime = RequireRuntime(typeid(Engine::GameObject));
    Engine::DeferAwake deferred(runtime);
    Engine::GameObject& object = runtime.resources().Instantiate(path, parent);
    try
    {
        Detail::ResolveStack stack;
        InjectHierarchy(object, nullptr, stack);
        if (scene_ == nullptr && parent == nullptr)
            runtime.scenes().DontDestroyOnLoad(object);
        return object;
    }
    catch (...)
    {
        // Nothing of a half-injected instance wakes up.
        object.SetActive(false);
        runtime.Destroy(object);
        throw;
    }
}

void Container::InjectGameObject(Engine::GameObject& root)
{
    if (disposed_)
        throw Error("Injecting \"" + root.name() + "\" from a disposed container");
    Detail::ResolveStack stack;
    InjectHierarchy(root, nullptr, stack);
}

void Container::InjectHierarchy(Engine::GameObject& root, const void* except, Detail::ResolveStack& stack)
{
    std::vector<IInjectable*> found;
    root.VisitHierarchy(true,
                        [&](Engine::GameObject& object)
                        {
                            for (std::size_t i = 0; i < object.componentCount(); ++i)
                            {
                                Engine::Component& component = object.GetComponentAt(i);
                                if (dynamic_cast<const void*>(&component) == except)
                                    continue;
                                if (auto* injectable = dynamic_cast<IInjectable*>(&component))
                                    found.push_back(injectable);
                            }
                            return true;
                        });
    for (IInjectable* injectable : found)
        Detail::ContainerAccess::InjectInjectable(*this, stack, injectable);
}

} // namespace Di
