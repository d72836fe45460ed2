#pragma once

#include "platform/di/detail/TypeKey.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Di
{

class Container;
class IDisposable;
class IInitializable;
class ITickable;

enum class Lifetime : std::uint8_t
{
    Transient, // a fresh resolution at every request
    Cached,    // one instance per binding
    Single,    // one instance per container and implementation, shared by all its contracts
};

namespace Detail
{

struct Binding;
struct ResolveStack;

// Converts a pointer to the implementation into a pointer to one contract.
using Upcast = void* (*)(void*);

template <class Impl, class Contract>
void* UpcastTo(void* object)
{
    return static_cast<Contract*>(static_cast<Impl*>(object));
}

// Destroys an object that is exactly an Impl, as what the container made is: its own destructor,
// without a virtual call.
template <class Impl>
void DestroyMade(void* object)
{
    static_cast<Impl*>(object)->Impl::~Impl();
}

inline void* SameObject(void* object)
{
    return object;
}

// A pointer to the implementation as one contract; most contracts of a binding are the
// implementation itself, which needs no call.
inline void* CastWith(Upcast upcast, void* object)
{
    return upcast == &SameObject ? object : upcast(object);
}

// The upcast of a binding's contract: one shared function where the contract is the
// implementation itself, so that each bound type adds one upcast less to the program.
template <class Impl, class Contract>
inline constexpr Upcast UpcastOf = std::is_same_v<std::remove_cv_t<Impl>, std::remove_cv_t<Contract>>
                                       ? &SameObject
                                       : &UpcastTo<Impl, Contract>;

// Which of the container's hooks a contract is.
enum HookBits : std::uint8_t
{
    InitializeHook = 1,
    TickHook = 2,
    DisposeHook = 4,
};

template <class T, class U = std::remove_cv_t<T>>
inline constexpr std::uint8_t HookBitOf = std::is_same_v<U, IInitializable> ? InitializeHook
                                          : std::is_same_v<U, ITickable>    ? TickHook
                                          : std::is_same_v<U, IDisposable>  ? DisposeHook
                                                                            : 0;

// One contract of a binding, linked to the next binding of the same contract in its container.
struct Contract
{
    // The end of a chain; the container's first contract is a blank that no chain reaches, so that
    // a blank table entry is all zero bytes.
    static constexpr std::uint32_t None = 0;

    const std::type_info* type;
    Upcast upcast;
    Binding* binding;
    std::uint32_t next = None;
    std::uint32_t index = 0; // the key's index, kept here to spare a look at the key
    std::uint8_t hook = 0;
};

// The objects one binding made: almost always one, which needs no heap.
class Objects
{
public:
    void push_back(void* object)
    {
        if (size_ == 0)
            first_ = object;
        else
            PushRest(object);
        ++size_;
    }
    std::size_t size() const { return size_; }
    void* operator[](std::size_t i) const { return i == 0 ? first_ : (*rest_)[i - 1]; }
    void Append(const Objects& other)
    {
        for (std::size_t i = 0; i < other.size_; ++i)
            push_back(other[i]);
    }

private:
    [[gnu::noinline]] void PushRest(void* object)
    {
        if (!rest_)
            rest_ = std::make_unique<std::vector<void*>>();
        rest_->push_back(object);
    }

    void* first_ = nullptr;
    std::unique_ptr<std::vector<void*>> rest_;
    std::uint32_t size_ = 0;
};

// Makes or finds the implementation objects of a binding: one, or several for a list source.
// A plain function; what a source carries (a method, a path) sits in the binding's data.
using Producer = void (*)(Container&, ResolveStack&, const Binding&, Objects&);

// Runs one hook of one object.
using HookFn = void (*)(void*);

// Makes an implementation in the given memory from its dependencies, in the order it declares them.
using Construct = void* (*)(void* memory, void* const* dependencies);

// The most dependencies the container hands to a construction; an implementation with more asks
// for them itself.
inline constexpr std::uint32_t MaxHanded = 16;

// How an implementation is made new: its producer and the types of its leading `T&`
// dependencies, so that the container can make a chain of dependencies from a list of its own
// rather than through a native call per link; and its initialise and dispose hooks called on
// the implementation itself, which needs no upcast and, for an object made here, no virtual call.
// When every dependency is a plain `T&`, the container looks them up itself and hands them to
// `construct`, so that each bound type adds nothing but its constructor call to the program.
struct NewPlan
{
    Producer produce;
    std::uint32_t count;
    const Key* keys;
    HookFn initialize = nullptr;
    HookFn dispose = nullptr;
    Construct construct = nullptr;
    void (*destroy)(void*) = nullptr; // none for a trivially destructible implementation
    std::uint32_t size = 0;
    std::uint32_t alignment = 0;
};

// The producer of every plan with a construction: the dependencies looked up in order, the
// object made in the container's own memory.
void MakeFromPlan(Container& c, ResolveStack& s, const Binding& binding, Objects& out);

// Where a binding's objects come from; single bindings of one implementation must agree.
enum class SourceKind : std::uint8_t
{
    None,
    New,
    Instance,
    Method,
    Factory,
    Hierarchy,
    HierarchyList,
    NewObject,
    Resource,
    Template,
    PoolBinding,
    FactoryBinding,
};

// What a source carries beyond its kind; the common sources carry nothing and have none.
struct SourceData
{
    const void* object = nullptr;         // the instance's complete object, or the binding of a method
    const std::type_info* type = nullptr; // the factory class
    std::string text;                     // a name, or a template's path and group
    void* instance = nullptr;             // an instance as the implementation type
    std::shared_ptr<void> state;          // what a producer with state reads
};

// What a cached binding, or the single slot of an implementation, has made.
struct Made
{
    Objects objects;
    bool done = false;
    bool busy = false;       // being made: asked for again means a cycle
    std::uint8_t hooked = 0; // the hook kinds already taken from these objects
};

// One row of an installer's table, filled in by the fluent builder. What every look-up reads
// comes first and what only some sources need lives apart, so that a binding stays small.
struct Binding
{
    Binding() {} // every member has its initialiser: nothing to zero first

    std::uint32_t order = 0;
    std::uint32_t firstContract = 0; // in the container's list of contracts
    std::uint8_t contractCount = 0;
    std::uint8_t hooks = 0;
    Lifetime lifetime = Lifetime::Transient;
    bool nonLazy = false;
    SourceKind source = SourceKind::None;
    Key impl = nullptr;
    Producer produce = nullptr;
    const NewPlan* plan = nullptr; // while produce is its producer, how the implementation is made new
    Made* single = nullptr;        // the slot of a single binding, once looked up
    std::string_view id;    // the text is kept by the container
    // A cached binding's instances; for the first single binding of an implementation, the
    // instances of every single binding of it; for a transient one, only the busy flag.
    Made own;
    std::unique_ptr<SourceData> data;

    void* State() const { return data->state.get(); }
    bool Planned() const { return plan != nullptr && plan->produce == produce; }
};

// Whether two single bindings of one implementation make it the same way.
bool SameSource(const Binding& a, const Binding& b);
// What a message says of a binding's source ("instance 1234", "template Foo/Bar under Group").
std::string DescribeSource(const Binding& binding);

// Out of line, so that each bound type adds little code.
void SetSource(Binding& binding, SourceKind kind, const void* object = nullptr,
               const std::type_info* type = nullptr);
void SetSource(Binding& binding, SourceKind kind, std::string text);
// The binding's data, made when it has none.
SourceData& DataOf(Binding& binding);

} // namespace Detail
} // namespace Di
