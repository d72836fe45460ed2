#pragma once

#include "platform/di/Error.h"
#include "platform/engine/Component.h"

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace Di
{

namespace Detail
{
struct FactoryAccess;
}

// Makes objects on request, each injected by the container that binds the factory and handed
// the arguments of `Create`; the caller owns what it gets. A plain product is returned as a
// unique_ptr and receives the arguments after its `Inject` dependencies in its constructor. A
// component product comes from a template (its object placed in the scene, destroyed by the
// caller with Engine::Destroy), is returned by reference and receives the arguments after its
// dependencies in `Construct`. Features derive a nested `Factory` class from this and bind it
// with `BindFactory<Foo::Factory>()`.
template <class T, class... Args>
class Factory
{
public:
    using Product = T;

    // `std::unique_ptr<T>` for a plain product, `T&` for a component.
    decltype(auto) Create(Args... args)
    {
        if (!create_)
            throw Error("Create on a factory that no container has bound");
        T* product = create_(std::forward<Args>(args)...);
        if constexpr (std::derived_from<T, Engine::Component>)
            return static_cast<T&>(*product);
        else
            return std::unique_ptr<T>(product);
    }

protected:
    Factory() = default;
    ~Factory() = default;

private:
    friend struct Detail::FactoryAccess;
    // Hands over a new plain product or the component of a new instance. T may still be
    // incomplete here: nested Factory classes are declared inside their product.
    std::function<T*(Args...)> create_;
};

} // namespace Di
