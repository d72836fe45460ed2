/*
 * Forwards calls from the builder and injection templates to the container's own member functions.
 * It keeps no state: each method is static and takes the container it works on. A builder first
 * adds a binding, then may set its upcasts and id; producers later come back here to resolve,
 * inject or hand over what they made. Calls that can lead to further resolving pass on the
 * caller's ResolveStack by reference, so nested requests share one stack.
 */
#pragma once

// Part of platform/di/Container.h, which includes it after the container; include that instead.

#include "platform/di/IInjectable.h"

#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Di::Detail
{

// The container's internals, for the templates of the builders and of injection.
struct ContainerAccess
{
    // `hooks` and `upcasts` are bare pointers without a length, so each needs one entry per
    // contract, in the same order. `upcasts` is null while the implementation is still unset;
    // SetUpcasts supplies them once the builder names one.
    static Binding& AddBinding(Container& c, std::span<const Key> contracts, const std::uint8_t* hooks,
                               const Upcast* upcasts, Key impl, const NewPlan* makeNew = nullptr)
    {
        return c.AddBinding(contracts, hooks, upcasts, impl, makeNew);
    }
    static void SetId(Container& c, Binding& binding, std::string_view id) { c.SetId(binding, id); }
    static void SetUpcasts(Container& c, Binding& binding, std::span<const Upcast> upcasts)
    {
        c.SetUpcasts(binding, upcasts);
    }
    static void* ResolveOne(Container& c, Key type, std::string_view id, ResolveStack& s, bool optional)
    {
        return c.ResolveOne(type, id, s, optional);
    }
    static void ResolveList(Container& c, Key type, std::string_view id, ResolveStack& s, ListSink out)
    {
        c.ResolveList(type, id, s, out);
    }
    template <class T>
    static T* Own(Container& c, std::unique_ptr<T> object)
    {
        // The deleter gets a `void*` and must cast back to the same T that was released, or
        // `delete` would run no destructor or the wrong one.
        return static_cast<T*>(
            c.Own(object.release(), [](void* p) { delete static_cast<T*>(p); }, sizeof(T)));
    }
    // A T made in the container's own memory, destroyed when the container ends.
    template <class T, class... Args>
    static T* Emplace(Container& c, Args&&... args)
    {
        // The object is listed for destruction after its constructor returns, so one that throws
        // is never destroyed half made.
        T* object = ::new (c.arena_.Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
        // One that does nothing is not listed at all, as the arena's memory goes back all at once.
        if constexpr (!std::is_trivially_destructible_v<T>)
            c.OwnInArena(object, &DestroyMade<T>);
        return object;
    }
    // `key` is the complete object's address, which EnsureInjected is later given to find this
    // entry; `object` is the pointer as `type`, and the two can differ under multiple inheritance.
    static void QueueInject(Container& c, const void* key, void* object, const std::type_info& type,
                            Container::InjectFn inject)
    {
        c.QueueInject(key, object, type, inject);
    }
    static void EnsureInjected(Container& c, const void* key, ResolveStack& s) { c.EnsureInjected(key, s); }
    static void InjectInjectable(Container& c, ResolveStack& s, void* injectable)
    {
        // A cast from `void*` adjusts nothing, so the pointer must have been an `IInjectable*`
        // before it was erased.
        static_cast<IInjectable*>(injectable)->InjectFrom(c, s);
    }

    // Scene sources.
    static Engine::Runtime& RequireRuntime(Container& c, const std::type_info& requester)
    {
        return c.RequireRuntime(requester);
    }
    static void FindInScene(Container& c, void* (*match)(Engine::Component&), bool all,
                            const std::type_info& type, ResolveStack& s, Objects& out)
    {
        c.FindInScene(match, all, type, s, out);
    }
    static Engine::GameObject& NewGameObject(Container& c, std::string name, bool survive,
                                             const std::type_info& requester)
    {
        return c.NewGameObject(std::move(name), survive, requester);
    }
    static Engine::Transform* GroupObject(Container& c, std::string_view group,
                                          const std::type_info& requester)
    {
        return c.GroupObject(group, requester);
    }
    static void InjectHierarchy(Container& c, Engine::GameObject& root, const void* except, ResolveStack& s)
    {
        c.InjectHierarchy(root, except, s);
    }
};

} // namespace Di::Detail
