#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Di
{

class Container;

enum class Lifetime
{
    Transient, // a fresh resolution at every request
    Cached,    // one instance per binding
    Single,    // one instance per container and implementation, shared by all its contracts
};

namespace Detail
{

struct ResolveStack;
struct SingleSlot;

// Converts a pointer to the implementation into a pointer to one contract.
using Upcast = void* (*)(void*);

template <class Impl, class Contract>
void* UpcastTo(void* object)
{
    return static_cast<Contract*>(static_cast<Impl*>(object));
}

struct Contract
{
    const std::type_info* type;
    Upcast upcast;
};

// Makes or finds the implementation objects of a binding: one, or several for a list source.
using Producer = std::function<void(Container&, ResolveStack&, std::vector<void*>&)>;

// One row of an installer's table, filled in by the fluent builder.
struct Binding
{
    std::vector<Contract> contracts;
    std::string id;
    const std::type_info* impl = nullptr;
    Lifetime lifetime = Lifetime::Transient;
    bool nonLazy = false;
    Producer produce;
    // Names where the objects come from; single bindings of one implementation must agree.
    std::string source;
    std::size_t order = 0;

    bool cacheMade = false;
    std::vector<void*> cache;     // the instances of a cached binding
    SingleSlot* single = nullptr; // the shared slot of a single binding, once looked up
};

// The instances of one implementation made by single bindings in one container.
struct SingleSlot
{
    const Binding* first = nullptr; // the binding that decided the source
    bool made = false;
    std::vector<void*> objects;
};

} // namespace Detail
} // namespace Di
