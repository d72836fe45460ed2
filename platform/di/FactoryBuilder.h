/*
 * Binds factory classes and decides how their Create gets a product. BindFactory adds the binding
 * at once, with a wiring function that makes products new; the builder's From calls replace that
 * function in place. When the binding produces the factory, it makes the object and runs the
 * wiring, which stores a create function inside it. A From call made after that point no longer
 * changes the factory.
 */
#pragma once

#include "platform/di/Container.h"
#include "platform/di/Factory.h"
#include "platform/di/detail/Injector.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Di
{

namespace Detail
{

// The friend that Factory names: the private create function is set through here, so feature
// classes derived from Factory cannot reach it.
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
    using Product = T;
    using Base = Factory<T, Args...>;

    // Products made new: constructor dependencies, then the arguments.
    static void WireNew(Base& factory, Container& container)
    {
        // The container is captured by reference and used on each Create, so it must outlive every
        // use of the factory.
        FactoryAccess::SetCreate(factory,
                                 [&container](Args... args)
                                 {
                                     // Each Create gets a fresh stack, since it can run after the
                                     // resolution that produced the factory has ended. The first
                                     // frame names T, so a missing dependency is reported as
                                     // required by the product.
                                     ResolveStack stack;
                                     FrameGuard frame(stack, {nullptr, &typeid(T), {}, &typeid(T)});
                                     return Detail::Instantiate<T>(container, stack,
                                                                   std::forward<Args>(args)...);
                                 });
    }

    // Products made by a creator class with `Create(Args...)`, made once and injected.
    template <class Creator>
    static void WireCreator(Base& factory, Container& container)
    {
        ResolveStack stack;
        FrameGuard frame(stack, {nullptr, &typeid(Creator), {}, &typeid(Creator)});
        // Runs while the factory is being produced, so a dependency the creator lacks is reported
        // there and not on the first Create. The same creator then serves all products of this
        // factory.
        Creator* creator = ContainerAccess::Own(container, Detail::Instantiate<Creator>(container, stack));
        FactoryAccess::SetCreate(factory,
                                 [creator](Args... args) -> typename Base::Result
                                 { return creator->Create(std::forward<Args>(args)...); });
    }
};

// Used only inside decltype, so it needs no definition. Passing a FactoryType pointer converts it
// to its Factory base and deduces the arguments: a class derived from Factory<Particle, int, const
// std::string&> gives T = Particle and Args = int, const std::string&.
template <class T, class... Args>
FactoryTypes<T, Args...> FactoryTypesOf(const Factory<T, Args...>*);

} // namespace Detail

// Binds a factory class (single, under its own type) and says how it makes its products.
template <class FactoryType>
class FactoryBuilder
{
    using Types = decltype(Detail::FactoryTypesOf(static_cast<FactoryType*>(nullptr)));
    using Wire = std::function<void(typename Types::Base&, Container&)>;

public:
    // The default: products made new.
    FactoryBuilder& FromNew()
    {
        *wire_ = &Types::WireNew;
        return *this;
    }

    // Products made by `Creator::Create(args...)`; Creator is made once, injected.
    template <class Creator>
    FactoryBuilder& FromFactory()
    {
        *wire_ = &Types::template WireCreator<Creator>;
        return *this;
    }

private:
    friend class Container;

    FactoryBuilder(Detail::Binding& binding, std::shared_ptr<Wire> wire)
        : binding_(&binding), wire_(std::move(wire))
    {
    }

    static FactoryBuilder Create(Container& container)
    {
        Detail::Binding& binding = Detail::ContainerAccess::AddBinding(
            container, {Detail::Contract{&typeid(FactoryType), &Detail::UpcastTo<FactoryType, FactoryType>}});
        // Shared by the produce closure below and the builder, so assigning through the builder
        // changes what the closure runs later, even when the builder was a temporary that is gone
        // by then.
        auto wire = std::make_shared<Wire>(&Types::WireNew);
        binding.impl = &typeid(FactoryType);
        binding.lifetime = Lifetime::Single;
        binding.source = "factory binding";
        binding.produce = [wire](Container& c, Detail::ResolveStack&, std::vector<void*>& out)
        {
            auto factory = std::make_unique<FactoryType>();
            (*wire)(*factory, c);
            out.push_back(Detail::ContainerAccess::Own(c, std::move(factory)));
        };
        return FactoryBuilder(binding, std::move(wire));
    }

    Detail::Binding* binding_;
    std::shared_ptr<Wire> wire_;
};

template <class FactoryType>
FactoryBuilder<FactoryType> Container::BindFactory()
{
    return FactoryBuilder<FactoryType>::Create(*this);
}

} // namespace Di
