#pragma once

#include "platform/di/Error.h"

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
// the arguments of `Create`; the caller owns what it gets. A plain product receives the
// arguments after its `Inject` dependencies in its constructor. Features derive a nested
// `Factory` class from this and bind it with `BindFactory<Foo::Factory>()`.
template <class T, class... Args>
class Factory
{
public:
    using Product = T;
    using Result = std::unique_ptr<T>;

    Result Create(Args... args)
    {
        if (!create_)
            throw Error("Create on a factory that no container has bound");
        return create_(std::forward<Args>(args)...);
    }

protected:
    Factory() = default;
    ~Factory() = default;

private:
    friend struct Detail::FactoryAccess;
    std::function<Result(Args...)> create_;
};

} // namespace Di
