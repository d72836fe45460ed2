#pragma once

// Part of platform/di/Container.h, which includes it after the container; include that instead.

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/TypeName.h"

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Di
{

namespace Detail
{
// The producers of the sources: plain functions, so that each bound type adds only its own
// making to the program; what a source carries sits in the binding.
template <class Impl>
void MakeNew(Container& c, ResolveStack& s, const Binding&, Objects& out)
{
    out.push_back(MakeOwned<Impl>(c, s));
}

// Whether a dependency is resolved by its type alone, and the type's key.
template <class D>
inline constexpr bool IsPlain = false;
template <class T>
inline constexpr bool IsPlain<T&> = true;
template <class D>
inline constexpr Key PlainKeyOf = nullptr;
template <class T>
inline constexpr Key PlainKeyOf<T&> = KeyOf<T>;

template <class Inject>
struct LeadingPlain;
template <class... Ds>
struct LeadingPlain<Deps<Ds...>>
{
    static constexpr Key keys[] = {PlainKeyOf<Ds>..., nullptr};
    // Counted from flags: the keys are addresses, which a sanitized build cannot compare while
    // compiling.
    static constexpr std::uint32_t count = []
    {
        constexpr bool plain[] = {IsPlain<Ds>..., false};
        std::uint32_t n = 0;
        while (plain[n])
            ++n;
        return n;
    }();
};

// Whether `object.Impl::Name()` calls the override of Hook's `Name` without a virtual call: the
// name is found in Impl's scope, unambiguous, and not the hook's own pure declaration.
template <class Impl, class Hook>
concept OwnInitialize = requires(Impl& object)
{
    object.Impl::Initialize();
}
&&!std::is_same_v<decltype(&Impl::Initialize), void (Hook::*)()>;
template <class Impl, class Hook>
concept OwnDispose = requires(Impl& object)
{
    object.Impl::Dispose();
}
&&!std::is_same_v<decltype(&Impl::Dispose), void (Hook::*)()>;

// An object the container made is exactly an Impl, so its override can be called directly.
template <class Impl>
void InitializeMade(void* object)
{
    Impl& made = *static_cast<Impl*>(object);
    if constexpr (OwnInitialize<Impl, IInitializable>)
        made.Impl::Initialize();
    else
        static_cast<IInitializable&>(made).Initialize();
}

template <class Impl>
void DisposeMade(void* object)
{
    Impl& made = *static_cast<Impl*>(object);
    if constexpr (OwnDispose<Impl, IDisposable>)
        made.Impl::Dispose();
    else
        static_cast<IDisposable&>(made).Dispose();
}

template <class Impl, class... Ts, std::size_t... I>
void* ConstructWith(void* memory, void* const* dependencies, std::index_sequence<I...>)
{
    return ::new (memory) Impl(*static_cast<Ts*>(dependencies[I])...);
}

template <class Impl>
struct InjectOf
{
    using Type = Deps<>;
};
template <HasInject Impl>
struct InjectOf<Impl>
{
    using Type = typename Impl::Inject;
};

template <class Impl, class Inject>
struct Construction
{
    static constexpr bool handed = false;
};
template <class Impl, class... Ts>
struct Construction<Impl, Deps<Ts&...>>
{
    static constexpr bool handed = sizeof...(Ts) <= MaxHanded;
    static void* Make(void* memory, void* const* dependencies)
    {
        return ConstructWith<Impl, Ts...>(memory, dependencies, std::index_sequence_for<Ts...>{});
    }
};

template <class Impl>
constexpr NewPlan PlanOf()
{
    NewPlan plan{nullptr, 0, nullptr};
    if constexpr (HasInject<Impl>)
    {
        plan.count = LeadingPlain<typename Impl::Inject>::count;
        plan.keys = LeadingPlain<typename Impl::Inject>::keys;
    }
    using Made = Construction<Impl, typename InjectOf<Impl>::Type>;
    if constexpr (Made::handed)
    {
        plan.produce = &MakeFromPlan;
        plan.construct = &Made::Make;
        plan.size = sizeof(Impl);
        plan.alignment = alignof(Impl);
        // One that does nothing is not listed at all, as the arena's memory goes back all at once.
        if constexpr (!std::is_trivially_destructible_v<Impl>)
            plan.destroy = &DestroyMade<Impl>;
    }
    else
        plan.produce = &MakeNew<Impl>;
    if constexpr (std::is_convertible_v<Impl*, IInitializable*>)
        plan.initialize = &InitializeMade<Impl>;
    if constexpr (std::is_convertible_v<Impl*, IDisposable*>)
        plan.dispose = &DisposeMade<Impl>;
    return plan;
}
template <class Impl>
inline constexpr NewPlan NewPlanOf = PlanOf<Impl>();

inline void GiveInstance(Container& c, ResolveStack& s, const Binding& binding, Objects& out)
{
    ContainerAccess::EnsureInjected(c, binding.data->object, s);
    out.push_back(binding.data->instance);
}

template <class Method, class Product>
void CallMethod(Container& c, ResolveStack&, const Binding& binding, Objects& out)
{
    Method& method = *static_cast<Method*>(binding.State());
    out.push_back(Keep(c, method(), typeid(Product)));
}

template <class F, class Product>
void CallFactory(Container& c, ResolveStack& s, const Binding& binding, Objects& out)
{
    F*& factory = *static_cast<F**>(binding.State());
    if (factory == nullptr)
    {
        FrameGuard frame(s, {&typeid(F), {}, &typeid(F)});
        factory = ContainerAccess::Own(c, Instantiate<F>(c, s));
    }
    out.push_back(Keep(c, factory->Create(), typeid(Product)));
}

template <class Impl>
void FindFirst(Container& c, ResolveStack& s, const Binding&, Objects& out)
{
    ContainerAccess::FindInScene(c, &CastTo<Impl>, false, typeid(Impl), s, out);
}

template <class Impl>
void FindAll(Container& c, ResolveStack& s, const Binding&, Objects& out)
{
    ContainerAccess::FindInScene(c, &CastTo<Impl>, true, typeid(Impl), s, out);
}

struct NewObjectSource
{
    std::string name;
    bool surviveSceneLoads;
};

template <class Impl>
void MakeOnNewObject(Container& c, ResolveStack& s, const Binding& binding, Objects& out)
{
    const auto& source = *static_cast<const NewObjectSource*>(binding.State());
    out.push_back(&NewComponentOnNewObject<Impl>(c, s, source.name, source.surviveSceneLoads));
}

template <class Impl>
void LoadResource(Container& c, ResolveStack&, const Binding& binding, Objects& out)
{
    out.push_back(&LoadDataAsset<Impl>(c, *static_cast<const std::string*>(binding.State())));
}

template <class Impl>
void InstantiateFrom(Container& c, ResolveStack& s, const Binding& binding, Objects& out)
{
    out.push_back(&InstantiateTemplate<Impl>(c, s, *static_cast<const TemplateSource*>(binding.State())));
}
} // namespace Detail

// The fluent face of one binding: contract, then source, lifetime, eagerness and id, e.g.
// `Bind<ISaveManager, ITickable>().To<SaveManager>().AsSingle().NonLazy()`. Every step writes
// into the binding at once, so the chain may stop anywhere. Impl is the type the source makes
// or finds; each contract must be Impl or one of its bases.
template <class Impl, class... Contracts>
class BindingBuilder
{
public:
    BindingBuilder(Container& container, Detail::Binding& binding) : container_(&container), binding_(&binding)
    {
        binding_->impl = Detail::KeyOf<Impl>;
        if constexpr (!std::is_same_v<Impl, Detail::Unset>)
        {
            static_assert(((std::is_same_v<Contracts, Impl> || std::is_base_of_v<Contracts, Impl>)&&...),
                          "every contract must be the implementation or one of its bases");
            static constexpr Detail::Upcast upcasts[] = {Detail::UpcastOf<Impl, Contracts>...};
            Detail::ContainerAccess::SetUpcasts(container, binding, upcasts);
        }
    }

    // Names the implementation, made new through its `Inject` constructor unless a From... source
    // follows (components and abstract classes need one).
    template <class U>
    BindingBuilder<U, Contracts...> To()
    {
        BindingBuilder<U, Contracts...> next(*container_, *binding_);
        if constexpr (Detail::Makeable<U>)
            next.FromNew();
        else
            next.ClearSource();
        return next;
    }

    BindingBuilder& FromNew()
    {
        static_assert(Detail::Makeable<Impl>,
                      "the implementation must be a concrete class the container can make: "
                      "default-constructible or with an Inject list, not a component");
        Detail::SetSource(*binding_, Detail::SourceKind::New);
        binding_->produce = Detail::NewPlanOf<Impl>.produce;
        binding_->plan = &Detail::NewPlanOf<Impl>;
        return *this;
    }

    // An object that lives elsewhere; a `Construct` it declares is called once by this container.
    template <class U>
    BindingBuilder<U, Contracts...> FromInstance(U& instance)
    {
        BindingBuilder<U, Contracts...> next(*container_, *binding_);
        void* object = const_cast<std::remove_const_t<U>*>(&instance);
        const void* key = Detail::CompleteObject(instance);
        if constexpr (Detail::HasInjectConstruct<U>)
            Detail::ContainerAccess::QueueInject(*container_, key, object, typeid(U),
                                                 &Detail::InjectErased<U>);
        Detail::SetSource(*binding_, Detail::SourceKind::Instance, key);
        binding_->data->instance = object;
        binding_->produce = &Detail::GiveInstance;
        return next;
    }

    // Calls `method()` for each object: it returns `U&`, `U*` (borrowed) or `std::unique_ptr<U>`
    // (owned by the container).
    template <class Method>
    auto FromMethod(Method method)
    {
        using Product = typename Detail::ProductOf<std::invoke_result_t<Method&>>::Type;
        BindingBuilder<Product, Contracts...> next(*container_, *binding_);
        Detail::SetSource(*binding_, Detail::SourceKind::Method, binding_);
        binding_->data->state = std::make_shared<Method>(std::move(method));
        binding_->produce = &Detail::CallMethod<Method, Product>;
        return next;
    }

    // Made by a factory class: the container makes one F per binding, injected, and calls
    // `F::Create()` for each object (returning `U&`, `U*` or `std::unique_ptr<U>`).
    template <class F>
    auto FromFactory()
    {
        using Product = typename Detail::ProductOf<decltype(std::declval<F&>().Create())>::Type;
        BindingBuilder<Product, Contracts...> next(*container_, *binding_);
        Detail::SetSource(*binding_, Detail::SourceKind::Factory, nullptr, &typeid(F));
        binding_->data->state = std::make_shared<F*>(nullptr);
        binding_->produce = &Detail::CallFactory<F, Product>;
        return next;
    }

    // The first Impl component of the container's scene, inactive objects included; transient
    // bindings look again at every request.
    BindingBuilder& FromComponentInHierarchy()
    {
        static_assert(Detail::NamedImpl<Impl>, "name the implementation with To<...>() first");
        Detail::SetSource(*binding_, Detail::SourceKind::Hierarchy);
        binding_->produce = &Detail::FindFirst<Impl>;
        return *this;
    }

    // Every Impl component of the container's scene, in hierarchy order, as a list (maybe empty).
    BindingBuilder& FromComponentsInHierarchy()
    {
        static_assert(Detail::NamedImpl<Impl>, "name the implementation with To<...>() first");
        Detail::SetSource(*binding_, Detail::SourceKind::HierarchyList);
        binding_->produce = &Detail::FindAll<Impl>;
        return *this;
    }

    // A new Impl component on a new root object (named after Impl unless named), injected before
    // it wakes. The project container's objects always survive scene loads.
    BindingBuilder& FromNewComponentOnNewGameObject(std::string name = {}, bool surviveSceneLoads = false)
    {
        static_assert(Detail::NamedImpl<Impl>, "name the implementation with To<...>() first");
        Detail::SetSource(*binding_, Detail::SourceKind::NewObject, name);
        binding_->data->state =
            std::make_shared<Detail::NewObjectSource>(Detail::NewObjectSource{std::move(name), surviveSceneLoads});
        binding_->produce = &Detail::MakeOnNewObject<Impl>;
        return *this;
    }

    // A data asset loaded by the engine's resources from the path.
    BindingBuilder& FromResource(std::string path)
    {
        static_assert(Detail::NamedImpl<Impl>, "name the implementation with To<...>() first");
        Detail::SetSource(*binding_, Detail::SourceKind::Resource, path);
        binding_->data->state = std::make_shared<std::string>(std::move(path));
        binding_->produce = &Detail::LoadResource<Impl>;
        return *this;
    }

    // The Impl component of a template instantiated from the resources and injected; at the
    // scene root unless UnderTransformGroup names a root object to put it under.
    BindingBuilder& FromComponentInNewPrefabResource(std::string path)
    {
        static_assert(Detail::NamedImpl<Impl>, "name the implementation with To<...>() first");
        Detail::SetSource(*binding_, Detail::SourceKind::Template, path);
        binding_->data->state = std::make_shared<Detail::TemplateSource>(Detail::TemplateSource{std::move(path), {}});
        binding_->produce = &Detail::InstantiateFrom<Impl>;
        return *this;
    }

    // The root object a template goes under, made at the scene root when missing.
    BindingBuilder& UnderTransformGroup(std::string group)
    {
        if (binding_->source != Detail::SourceKind::Template)
            throw Error("UnderTransformGroup(\"" + group +
                        "\") needs FromComponentInNewPrefabResource first");
        auto& source = *static_cast<Detail::TemplateSource*>(binding_->State());
        source.group = std::move(group);
        binding_->data->text = source.path + " under " + source.group;
        return *this;
    }

    BindingBuilder& WithId(std::string_view id)
    {
        Detail::ContainerAccess::SetId(*container_, *binding_, id);
        return *this;
    }
    BindingBuilder& AsSingle() { return SetLifetime(Lifetime::Single); }
    BindingBuilder& AsCached() { return SetLifetime(Lifetime::Cached); }
    BindingBuilder& AsTransient() { return SetLifetime(Lifetime::Transient); }
    // Made while the container starts rather than when first asked for.
    BindingBuilder& NonLazy()
    {
        binding_->nonLazy = true;
        return *this;
    }

private:
    template <class, class...>
    friend class BindingBuilder;
    friend class Container;

    BindingBuilder& SetLifetime(Lifetime lifetime)
    {
        binding_->lifetime = lifetime;
        return *this;
    }

    // A new binding in the container's order; a bare `Bind<T>()` makes T new when it can.
    static BindingBuilder Create(Container& container)
    {
        static_assert(sizeof...(Contracts) > 0, "a binding needs at least one contract");
        static constexpr Detail::Key keys[] = {Detail::KeyOf<Contracts>...};
        static constexpr std::uint8_t hooks[] = {Detail::HookBitOf<Contracts>...};
        if constexpr (std::is_same_v<Impl, Detail::Unset>)
            return BindingBuilder(container,
                                  Detail::ContainerAccess::AddBinding(container, keys, hooks, nullptr,
                                                                      Detail::KeyOf<Impl>),
                                  Filled{});
        else
        {
            static_assert(((std::is_same_v<Contracts, Impl> || std::is_base_of_v<Contracts, Impl>)&&...),
                          "every contract must be the implementation or one of its bases");
            static constexpr Detail::Upcast upcasts[] = {Detail::UpcastOf<Impl, Contracts>...};
            const Detail::NewPlan* makeNew = nullptr;
            if constexpr (Detail::Makeable<Impl>)
                makeNew = &Detail::NewPlanOf<Impl>;
            return BindingBuilder(container,
                                  Detail::ContainerAccess::AddBinding(container, keys, hooks, upcasts,
                                                                      Detail::KeyOf<Impl>, makeNew),
                                  Filled{});
        }
    }

    // For a binding whose implementation and upcasts are already written.
    struct Filled
    {
    };
    BindingBuilder(Container& container, Detail::Binding& binding, Filled) : container_(&container), binding_(&binding)
    {
    }

    // What an earlier implementation's source made must never be read as this one.
    void ClearSource()
    {
        Detail::SetSource(*binding_, Detail::SourceKind::None);
        binding_->produce = nullptr;
    }

    Container* container_;
    Detail::Binding* binding_;
};

template <class... Contracts>
BindingBuilder<typename Detail::DefaultImpl<Contracts...>::Type, Contracts...> Container::Bind()
{
    return BindingBuilder<typename Detail::DefaultImpl<Contracts...>::Type, Contracts...>::Create(*this);
}

template <class T>
typename Detail::InterfacesOf<T, typename T::Interfaces>::Builder Container::BindInterfacesTo()
{
    return Detail::InterfacesOf<T, typename T::Interfaces>::Builder::Create(*this);
}

template <class T>
typename Detail::InterfacesOf<T, typename T::Interfaces>::SelfBuilder Container::BindInterfacesAndSelfTo()
{
    return Detail::InterfacesOf<T, typename T::Interfaces>::SelfBuilder::Create(*this);
}

} // namespace Di
