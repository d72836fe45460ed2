#pragma once

// Part of platform/di/Container.h, which includes it after the container; include that instead.

#include "platform/di/TypeName.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Di
{

// The fluent face of one binding: contract, then source, lifetime, eagerness and id, e.g.
// `Bind<ISaveManager, ITickable>().To<SaveManager>().AsSingle().NonLazy()`. Every step writes
// into the binding at once, so the chain may stop anywhere. Impl is the type the source makes
// or finds; each contract must be Impl or one of its bases.
template <class Impl, class... Contracts>
class BindingBuilder
{
public:
    BindingBuilder(Container& container, Detail::Binding& binding)
        : container_(&container), binding_(&binding)
    {
        binding_->impl = &typeid(Impl);
        if constexpr (!std::is_same_v<Impl, Detail::Unset>)
        {
            static_assert(((std::is_same_v<Contracts, Impl> || std::is_base_of_v<Contracts, Impl>)&&...),
                          "every contract must be the implementation or one of its bases");
            binding_->contracts = {
                Detail::Contract{&typeid(Contracts), &Detail::UpcastTo<Impl, Contracts>}...};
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
        binding_->source = "new";
        binding_->produce = [](Container& c, Detail::ResolveStack& s, std::vector<void*>& out)
        { out.push_back(Detail::ContainerAccess::Own(c, Detail::Instantiate<Impl>(c, s))); };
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
        binding_->source = "instance " + Detail::PointerText(key);
        binding_->produce = [object, key](Container& c, Detail::ResolveStack& s, std::vector<void*>& out)
        {
            Detail::ContainerAccess::EnsureInjected(c, key, s);
            out.push_back(object);
        };
        return next;
    }

    // Calls `method()` for each object: it returns `U&`, `U*` (borrowed) or `std::unique_ptr<U>`
    // (owned by the container).
    template <class Method>
    auto FromMethod(Method method)
    {
        using Product = typename Detail::ProductOf<std::invoke_result_t<Method&>>::Type;
        BindingBuilder<Product, Contracts...> next(*container_, *binding_);
        binding_->source = "method " + std::to_string(binding_->order);
        binding_->produce =
            [method = std::move(method)](Container& c, Detail::ResolveStack&, std::vector<void*>& out) mutable
        { out.push_back(Detail::Keep(c, method(), typeid(Product))); };
        return next;
    }

    // Made by a factory class: the container makes one F per binding, injected, and calls
    // `F::Create()` for each object (returning `U&`, `U*` or `std::unique_ptr<U>`).
    template <class F>
    auto FromFactory()
    {
        using Product = typename Detail::ProductOf<decltype(std::declval<F&>().Create())>::Type;
        BindingBuilder<Product, Contracts...> next(*container_, *binding_);
        binding_->source = "factory " + TypeName<F>();
        binding_->produce = [factory = static_cast<F*>(nullptr)](Container& c, Detail::ResolveStack& s,
                                                                 std::vector<void*>& out) mutable
        {
            if (!factory)
            {
                Detail::FrameGuard frame(s, {nullptr, &typeid(F), {}, &typeid(F)});
                factory = Detail::ContainerAccess::Own(c, Detail::Instantiate<F>(c, s));
            }
            out.push_back(Detail::Keep(c, factory->Create(), typeid(Product)));
        };
        return next;
    }

    // The first Impl component of the container's scene, inactive objects included; transient
    // bindings look again at every request.
    BindingBuilder& FromComponentInHierarchy()
    {
        static_assert(Detail::NamedImpl<Impl>, "name the implementation with To<...>() first");
        binding_->source = "hierarchy";
        binding_->produce = [](Container& c, Detail::ResolveStack& s, std::vector<void*>& out)
        {
            std::vector<Engine::Component*> found;
            Detail::ContainerAccess::FindInScene(c, &Detail::IsA<Impl>, false, typeid(Impl), s, found);
            out.push_back(dynamic_cast<Impl*>(found.front()));
        };
        return *this;
    }

    // Every Impl component of the container's scene, in hierarchy order, as a list (maybe empty).
    BindingBuilder& FromComponentsInHierarchy()
    {
        static_assert(Detail::NamedImpl<Impl>, "name the implementation with To<...>() first");
        binding_->source = "hierarchy list";
        binding_->produce = [](Container& c, Detail::ResolveStack& s, std::vector<void*>& out)
        {
            std::vector<Engine::Component*> found;
            Detail::ContainerAccess::FindInScene(c, &Detail::IsA<Impl>, true, typeid(Impl), s, found);
            for (Engine::Component* component : found)
                out.push_back(dynamic_cast<Impl*>(component));
        };
        return *this;
    }

    // A new Impl component on a new root object (named after Impl unless named), injected before
    // it wakes. The project container's objects always survive scene loads.
    BindingBuilder& FromNewComponentOnNewGameObject(std::string name = {}, bool surviveSceneLoads = false)
    {
        static_assert(Detail::NamedImpl<Impl>, "name the implementation with To<...>() first");
        binding_->source = "new object " + name;
        binding_->produce = [name = std::move(name), surviveSceneLoads](Container& c, Detail::ResolveStack& s,
                                                                        std::vector<void*>& out)
        { out.push_back(&Detail::NewComponentOnNewObject<Impl>(c, s, name, surviveSceneLoads)); };
        return *this;
    }

    // A data asset loaded by the engine's resources from the path.
    BindingBuilder& FromResource(std::string path)
    {
        static_assert(Detail::NamedImpl<Impl>, "name the implementation with To<...>() first");
        binding_->source = "resource " + path;
        binding_->produce =
            [path = std::move(path)](Container& c, Detail::ResolveStack&, std::vector<void*>& out)
        { out.push_back(&Detail::LoadDataAsset<Impl>(c, path)); };
        return *this;
    }

    // The Impl component of a template instantiated from the resources and injected; at the
    // scene root unless UnderTransformGroup names a root object to put it under.
    BindingBuilder& FromComponentInNewPrefabResource(std::string path)
    {
        static_assert(Detail::NamedImpl<Impl>, "name the implementation with To<...>() first");
        template_ = std::make_shared<Detail::TemplateSource>(Detail::TemplateSource{std::move(path), {}});
        binding_->source = "template " + template_->path;
        binding_->produce =
            [source = template_](Container& c, Detail::ResolveStack& s, std::vector<void*>& out)
        { out.push_back(&Detail::InstantiateTemplate<Impl>(c, s, *source)); };
        return *this;
    }

    // The root object a template goes under, made at the scene root when missing.
    BindingBuilder& UnderTransformGroup(std::string group)
    {
        if (!template_)
            throw Error("UnderTransformGroup(\"" + group +
                        "\") needs FromComponentInNewPrefabResource first");
        template_->group = std::move(group);
        binding_->source = "template " + template_->path + " under " + template_->group;
        return *this;
    }

    BindingBuilder& WithId(std::string_view id)
    {
        binding_->id = std::string(id);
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
        BindingBuilder builder(container, Detail::ContainerAccess::AddBinding(
                                              container, {Detail::Contract{&typeid(Contracts), nullptr}...}));
        if constexpr (Detail::Makeable<Impl>)
            builder.FromNew();
        return builder;
    }

    // What an earlier implementation's source made must never be read as this one.
    void ClearSource()
    {
        binding_->source.clear();
        binding_->produce = nullptr;
    }

    Container* container_;
    Detail::Binding* binding_;
    std::shared_ptr<Detail::TemplateSource> template_;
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
