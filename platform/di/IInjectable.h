#pragma once

namespace Di
{

class Container;
namespace Detail
{
struct ContainerAccess;
struct ResolveStack;
} // namespace Detail

// How a container finds the scene components to inject without reflection: it looks for this
// interface in a scene when the scene's container builds, and in every template it
// instantiates. Components derive from `Di::Injectable<Self>`, which implements it by calling
// `Construct` with what `InjectConstruct` names.
class IInjectable
{
public:
    virtual ~IInjectable() = default;

private:
    friend struct Detail::ContainerAccess;
    virtual void InjectFrom(Container& container, Detail::ResolveStack& stack) = 0;
};

} // namespace Di
