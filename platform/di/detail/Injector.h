#pragma once

// Part of platform/di/Container.h, which includes it after the container; include that instead.

#include "platform/di/TypeName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Di::Detail
{

template <class T>
concept HasInject = requires
{
    typename T::Inject;
};
template <class T>
concept HasInjectConstruct = requires
{
    typename T::InjectConstruct;
};
// What the container can make new without being told how. Components are made on objects, by
// the scene sources, never on their own.
template <class T>
concept Makeable =
    std::is_class_v<T> && !std::is_abstract_v<T> && !std::is_same_v<T, Unset> &&
    !std::derived_from<T, Engine::Component> && (HasInject<T> || std::is_default_constructible_v<T>);

// The scene sources and data assets need a named implementation.
template <class T>
inline constexpr bool NamedImpl = !std::is_same_v<T, Unset>;

template <class>
inline constexpr bool AlwaysFalse = false;

// How one declared dependency is looked up and handed over.
template <class D>
struct Dep
{
    static_assert(AlwaysFalse<D>,
                  "a dependency is T&, std::vector<T*>, Di::Optional<T&> or Di::Named<\"Id\", one of those>");
};

template <class T>
struct Dep<T&>
{
    using Arg = T&;
    static T& Get(Container& c, ResolveStack& s, std::string_view id)
    {
        return *static_cast<T*>(ContainerAccess::ResolveOne(c, KeyOf<T>, id, s, false));
    }
};

template <class T>
struct Dep<Optional<T&>>
{
    using Arg = T*;
    static T* Get(Container& c, ResolveStack& s, std::string_view id)
    {
        return static_cast<T*>(ContainerAccess::ResolveOne(c, KeyOf<T>, id, s, true));
    }
};

template <class T>
struct Dep<std::vector<T*>>
{
    using Arg = std::vector<T*>;
    static std::vector<T*> Get(Container& c, ResolveStack& s, std::string_view id)
    {
        std::vector<T*> list;
        ContainerAccess::ResolveList(c, KeyOf<T>, id, s,
                                     {&list, [](void* to, void* object)
                                      { static_cast<std::vector<T*>*>(to)->push_back(static_cast<T*>(object)); }});
        return list;
    }
};

template <FixedString Id, class D>
struct Dep<Named<Id, D>>
{
    using Arg = typename Dep<D>::Arg;
    static Arg Get(Container& c, ResolveStack& s, std::string_view) { return Dep<D>::Get(c, s, Id.View()); }
};

// Resolves a dependency list left to right (braced initialisation fixes the order).
template <class... Ds>
std::tuple<typename Dep<Ds>::Arg...> ResolveDeps(Deps<Ds...>*, Container& c, ResolveStack& s)
{
    return std::tuple<typename Dep<Ds>::Arg...>{Dep<Ds>::Get(c, s, {})...};
}

// Makes a T from its constructor dependencies followed by the runtime arguments.
template <class T, class... Extra>
std::unique_ptr<T> Instantiate(Container& c, ResolveStack& s, Extra&&... extra)
{
    if constexpr (HasInject<T>)
    {
        auto deps = ResolveDeps(static_cast<typename T::Inject*>(nullptr), c, s);
        return std::apply(
            [&](auto&&... d)
            { return std::make_unique<T>(std::forward<decltype(d)>(d)..., std::forward<Extra>(extra)...); },
            std::move(deps));
    }
    else
    {
        return std::make_unique<T>(std::forward<Extra>(extra)...);
    }
}

// Makes a T from its constructor dependencies in the container's own memory; the container owns it.
template <class T>
T* MakeOwned(Container& c, ResolveStack& s)
{
    if constexpr (HasInject<T>)
    {
        auto deps = ResolveDeps(static_cast<typename T::Inject*>(nullptr), c, s);
        return std::apply([&](auto&&... d) { return ContainerAccess::Emplace<T>(c, std::forward<decltype(d)>(d)...); },
                          std::move(deps));
    }
    else
    {
        return ContainerAccess::Emplace<T>(c);
    }
}

// A component that gathers its dependencies in one aggregate `Services`, members in the order
// of `InjectConstruct`.
template <class T>
concept HasServices = requires
{
    typename T::Services;
}
&&std::is_aggregate_v<typename T::Services>;

// Calls `object.Construct(dependencies..., extra...)` when T declares `InjectConstruct`, or
// `object.Construct(Services{dependencies...}, extra...)` when it also declares `Services`.
template <class T, class... Extra>
void CallConstruct(Container& c, ResolveStack& s, T& object, Extra&&... extra)
{
    if constexpr (HasInjectConstruct<T>)
    {
        auto deps = ResolveDeps(static_cast<typename T::InjectConstruct*>(nullptr), c, s);
        std::apply(
            [&](auto&&... d)
            {
                if constexpr (HasServices<T>)
                    object.Construct(typename T::Services{std::forward<decltype(d)>(d)...},
                                     std::forward<Extra>(extra)...);
                else
                    object.Construct(std::forward<decltype(d)>(d)..., std::forward<Extra>(extra)...);
            },
            std::move(deps));
    }
    else
    {
        static_assert(sizeof...(Extra) == 0,
                      "declare InjectConstruct to receive runtime arguments in Construct");
    }
}

template <class T>
void InjectErased(Container& c, ResolveStack& s, void* object)
{
    CallConstruct(c, s, *static_cast<T*>(object));
}

// The object type of what a method or a factory class returns.
template <class R>
struct ProductOf;
template <class U>
struct ProductOf<std::unique_ptr<U>>
{
    using Type = U;
};
template <class U>
struct ProductOf<U&>
{
    using Type = U;
};
template <class U>
struct ProductOf<U*>
{
    using Type = U;
};

[[noreturn]] void ThrowNullProduct(const std::type_info& contract);

// Takes a product of a method or factory class: owned by the container when handed over as a
// unique_ptr, borrowed otherwise; a null product is an error.
template <class U>
void* Keep(Container& c, std::unique_ptr<U> object, const std::type_info& contract)
{
    if (!object)
        ThrowNullProduct(contract);
    return ContainerAccess::Own(c, std::move(object));
}

template <class U>
void* Keep(Container&, U* object, const std::type_info& contract)
{
    if (!object)
        ThrowNullProduct(contract);
    return const_cast<std::remove_const_t<U>*>(object);
}

template <class U>
void* Keep(Container&, U& object, const std::type_info&)
{
    return const_cast<std::remove_const_t<U>*>(&object);
}

std::string PointerText(const void* pointer);

// The address of the complete object, the same whichever base it is reached through.
template <class U>
const void* CompleteObject(U& object)
{
    if constexpr (std::is_polymorphic_v<U>)
        return dynamic_cast<const void*>(&object);
    else
        return &object;
}

} // namespace Di::Detail

namespace Di
{

template <class T>
T& Container::Resolve(std::string_view id)
{
    Detail::ResolveStack stack;
    return Detail::Dep<T&>::Get(*this, stack, id);
}

template <class T>
T* Container::TryResolve(std::string_view id)
{
    Detail::ResolveStack stack;
    return Detail::Dep<Optional<T&>>::Get(*this, stack, id);
}

template <class T>
std::vector<T*> Container::ResolveAll(std::string_view id)
{
    Detail::ResolveStack stack;
    return Detail::Dep<std::vector<T*>>::Get(*this, stack, id);
}

template <class T, class... Args>
std::unique_ptr<T> Container::Instantiate(Args&&... args)
{
    Detail::ResolveStack stack;
    Detail::FrameGuard frame(stack, {&typeid(T), {}, &typeid(T)});
    return Detail::Instantiate<T>(*this, stack, std::forward<Args>(args)...);
}

template <class T>
void Container::Inject(T& object)
{
    Detail::ResolveStack stack;
    Detail::FrameGuard frame(stack, {&typeid(T), {}, &typeid(T)});
    Detail::CallConstruct(*this, stack, object);
}

template <class Signal>
SignalDeclaration Container::DeclareSignal()
{
    RequireOpen();
    if (!bus_)
        throw Error("DeclareSignal<" + TypeName<Signal>() +
                    "> needs a signal bus: install one in this container or a parent");
    return bus_->Declare<Signal>();
}

} // namespace Di
