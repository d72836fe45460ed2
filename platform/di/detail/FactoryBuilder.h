#pragma once

// Part of platform/di/Container.h, which includes it after the container; include that instead.

#include "platform/di/Factory.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Di
{

namespace Detail
{

struct FactoryAccess
{
    template <class T, class... Args, class Create>
    static void SetCreate(Factory<T, Args...>& factory, Create create)
    {
        factory.create_ = std::move(create);
    }
};

// The product and arguments of a Factory subclass, found through its base.
template <class T, class... Args>
struct FactoryTypes
{
    using Base = Factory<T, Args...>;
    static constexpr bool Component = std::derived_from<T, Engine::Component>;

    // A creator's product as the pointer the factory hands over.
    static T* Release(std::unique_ptr<T> product) { return product.release(); }
    static T* Release(T& product) { return &product; }

    // Plain products made new (constructor dependencies, then the arguments); components from
    // the template, when one is set.
    static void WireDefault(Base& factory, Container& container,
                            const std::shared_ptr<TemplateSource>& source)
    {
        FactoryAccess::SetCreate(
            factory,
            [&container, source](Args... args) -> T*
            {
                ResolveStack stack;
                FrameGuard frame(stack, {&typeid(T), {}, &typeid(T)});
                if constexpr (Component)
                {
                    if (!source)
                        throw Error("The factory of " + TypeName<T>() +
                                    " has no template: bind it FromComponentInNewPrefabResource");
                    return &InstantiateTemplate<T>(container, stack, *source, std::forward<Args>(args)...);
                }
                else
                {
                    return Detail::Instantiate<T>(container, stack, std::forward<Args>(args)...).release();
                }
            });
    }

    // Products made by a creator class with `Create(Args...)`, made once and injected.
    template <class Creator>
    static void WireCreator(Base& factory, Container& container, const std::shared_ptr<TemplateSource>&)
    {
        ResolveStack stack;
        FrameGuard frame(stack, {&typeid(Creator), {}, &typeid(Creator)});
        Creator* creator = ContainerAccess::Own(container, Detail::Instantiate<Creator>(container, stack));
        FactoryAccess::SetCreate(factory,
                                 [creator](Args... args) -> T*
                                 {
                                     T* product = Release(creator->Create(std::forward<Args>(args)...));
                                     if (product == nullptr)
                                         ThrowNullProduct(typeid(T));
                                     return product;
                                 });
    }
};

template <class T, class... Args>
FactoryTypes<T, Args...> FactoryTypesOf(const Factory<T, Args...>*);

} // namespace Detail

// Binds a factory class (single, under its own type) and says how it makes its products.
template <class FactoryType>
class FactoryBuilder
{
    using Types = decltype(Detail::FactoryTypesOf(static_cast<FactoryType*>(nullptr)));
    using Wire = void (*)(typename Types::Base&, Container&, const std::shared_ptr<Detail::TemplateSource>&);

public:
    // Components from a template of the resources, injected before they wake.
    FactoryBuilder& FromComponentInNewPrefabResource(std::string path)
    {
        state_->source =
            std::make_shared<Detail::TemplateSource>(Detail::TemplateSource{std::move(path), {}});
        state_->wire = &Types::WireDefault;
        return *this;
    }

    // The root object the instances go under, made at the scene root when missing.
    FactoryBuilder& UnderTransformGroup(std::string group)
    {
        if (!state_->source)
            throw Error("UnderTransformGroup(\"" + group +
                        "\") needs FromComponentInNewPrefabResource first");
        state_->source->group = std::move(group);
        return *this;
    }

    // Products made by `Creator::Create(args...)`; Creator is made once, injected.
    template <class Creator>
    FactoryBuilder& FromFactory()
    {
        state_->wire = &Types::template WireCreator<Creator>;
        return *this;
    }

private:
    friend class Container;

    struct State
    {
        Wire wire = &Types::WireDefault;
        std::shared_ptr<Detail::TemplateSource> source;
    };

    explicit FactoryBuilder(std::shared_ptr<State> state) : state_(std::move(state)) {}

    static FactoryBuilder Create(Container& container)
    {
        static constexpr Detail::Key keys[] = {Detail::KeyOf<FactoryType>};
        static constexpr std::uint8_t hooks[] = {0};
        static constexpr Detail::Upcast upcasts[] = {Detail::UpcastOf<FactoryType, FactoryType>};
        Detail::Binding& binding =
            Detail::ContainerAccess::AddBinding(container, keys, hooks, upcasts, Detail::KeyOf<FactoryType>);
        auto state = std::make_shared<State>();
        binding.lifetime = Lifetime::Single;
        Detail::SetSource(binding, Detail::SourceKind::FactoryBinding);
        Detail::DataOf(binding).state = state;
        binding.produce = &Make;
        return FactoryBuilder(std::move(state));
    }

    static void Make(Container& c, Detail::ResolveStack&, const Detail::Binding& binding, Detail::Objects& out)
    {
        const State& state = *static_cast<const State*>(binding.State());
        auto factory = std::make_unique<FactoryType>();
        state.wire(*factory, c, state.source);
        out.push_back(Detail::ContainerAccess::Own(c, std::move(factory)));
    }

    std::shared_ptr<State> state_;
};

template <class FactoryType>
FactoryBuilder<FactoryType> Container::BindFactory()
{
    return FactoryBuilder<FactoryType>::Create(*this);
}

} // namespace Di
