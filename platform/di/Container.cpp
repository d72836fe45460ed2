/*
 * Maps contract types to ways of making objects and resolves requests against them, going on to
 * the parent containers when nothing here fits. AddBinding builds a chain of contracts per type,
 * which ResolveOne and ResolveList walk; a shared object is kept in a slot and, where one binding
 * alone has the type, on the type's entry as a shortcut. Start makes the eager and hooked bindings
 * and then runs their initialize hooks, Tick runs the tick hooks, and Dispose runs the dispose
 * hooks while the objects still exist. Bindings have to be added before Start.
 */
#include "platform/di/Container.h"

#include "platform/async/Scheduler.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/IInjectable.h"
#include "platform/di/ITickable.h"
#include "platform/di/TypeName.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeferAwake.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <bit>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace Di
{

namespace
{

std::string Describe(const std::type_info& contract, std::string_view id)
{
    std::string text = TypeName(contract);
    if (!id.empty())
        text += " with id \"" + std::string(id) + "\"";
    return text;
}

// " required by Foo (while making IBar -> Foo)" or nothing for a top-level request.
std::string RequiredBy(const Detail::ResolveStack& stack)
{
    const std::type_info* requester = stack.Requester();
    if (requester == nullptr)
        return {};
    std::string text = " required by " + TypeName(*requester);
    // With a single frame there is no chain to show. Frames link from the innermost outwards, so
    // they are collected and read backwards to print the outermost request first, as in IApp ->
    // IStore -> ILog.
    if (stack.depth > 1)
    {
        std::vector<const Detail::ResolveStack::Frame*> frames;
        for (const Detail::ResolveStack::Frame* frame = stack.top; frame != nullptr; frame = frame->outer)
            frames.push_back(frame);
        text += " (while making ";
        for (auto it = frames.rbegin(); it != frames.rend(); ++it)
            text += (it != frames.rbegin() ? " -> " : "") + TypeName(*(*it)->contract);
        text += ")";
    }
    return text;
}

} // namespace

namespace Detail
{

// Resolves the constructor arguments in key order, without ids, and hands them to Construct. It
// recurses through ResolveOne, where MakePlanned would work from its own list of steps. The array
// has a fixed size, so plan.count must not exceed MaxHanded. An unbound dependency throws, as none
// is asked for as optional.
void MakeFromPlan(Container& c, ResolveStack& s, const Binding& binding, Objects& out)
{
    const NewPlan& plan = *binding.plan;
    void* dependencies[MaxHanded];
    for (std::uint32_t i = 0; i < plan.count; ++i)
        dependencies[i] = c.ResolveOne(plan.keys[i], {}, s, false);
    out.push_back(c.Construct(plan, dependencies));
}

void ThrowNullProduct(const std::type_info& contract)
{
    throw Error("The source of " + TypeName(contract) + " returned nothing");
}

std::string PointerText(const void* pointer)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(pointer));
}

// The old record is dropped first, so nothing of an earlier source survives a change. A new one is
// allocated only when there is an object or a type to hold; SameSource and DescribeSource read a
// missing record as an empty one.
void SetSource(Binding& binding, SourceKind kind, const void* object, const std::type_info* type)
{
    binding.source = kind;
    binding.data.reset();
    if (object != nullptr || type != nullptr)
    {
        binding.data = std::make_unique<SourceData>();
        binding.data->object = object;
        binding.data->type = type;
    }
}

void SetSource(Binding& binding, SourceKind kind, std::string text)
{
    // Has to come before the text is set, because it throws the whole record away.
    SetSource(binding, kind);
    DataOf(binding).text = std::move(text);
}

SourceData& DataOf(Binding& binding)
{
    if (!binding.data)
        binding.data = std::make_unique<SourceData>();
    return *binding.data;
}

// Decides whether two bindings may share one single slot. A missing record equals an empty one, so
// two plain `new` bindings match. Types are compared by address first and then by value, since the
// same type can have more than one type_info object in a program.
bool SameSource(const Binding& a, const Binding& b)
{
    if (a.source != b.source)
        return false;
    static const SourceData none;
    const SourceData& x = a.data ? *a.data : none;
    const SourceData& y = b.data ? *b.data : none;
    return x.object == y.object && x.text == y.text &&
           (x.type == y.type || (x.type != nullptr && y.type != nullptr && *x.type == *y.type));
}

std::string DescribeSource(const Binding& binding)
{
    static const SourceData none;
    const SourceData& data = binding.data ? *binding.data : none;
    switch (binding.source)
    {
    case SourceKind::None:
        return "no source";
    case SourceKind::New:
        return "new";
    case SourceKind::Instance:
        return "instance " + PointerText(data.object);
    case SourceKind::Method:
        // A method has no text of its own to show, so the binding's position tells two of them
        // apart.
        return "method " + std::to_string(binding.order);
    case SourceKind::Factory:
        // A factory source must have been set with its type, which is dereferenced here.
        return "factory " + TypeName(*data.type);
    case SourceKind::Hierarchy:
        return "hierarchy";
    case SourceKind::HierarchyList:
        return "hierarchy list";
    case SourceKind::NewObject:
        return "new object " + data.text;
    case SourceKind::Resource:
        return "resource " + data.text;
    case SourceKind::Template:
        return "template " + data.text;
    case SourceKind::PoolBinding:
        return "pool binding";
    case SourceKind::FactoryBinding:
        return "factory binding";
    }
    return "a source";
}

namespace
{
// How many type numbers have been given out. It is shared by all containers and threads, hence
// atomic.
std::atomic<std::uint32_t> typesNamed{0};
} // namespace

std::uint32_t TypeKey::Count()
{
    // Relaxed order is enough, because ReserveContracts uses the count merely to choose a size.
    return typesNamed.load(std::memory_order_relaxed);
}

// Gives the type its index into each container's types_. `number` holds the index plus one, so
// that zero can mean not named yet: the first type stores 1 and returns 0. When the exchange
// fails, it writes the winner's number into `expected`, which is returned less one; the number
// drawn here then stays unused and leaves a gap.
std::uint32_t TypeKey::Assign() const
{
    std::atomic<std::uint32_t>& next = typesNamed;
    std::uint32_t expected = 0;
    const std::uint32_t mine = next.fetch_add(1) + 1;
    // Another thread may have named the type first; its number stands.
    if (number.compare_exchange_strong(expected, mine))
        return mine - 1;
    return expected - 1;
}

} // namespace Detail

Container::Container() = default;

Container::Container(Container& parent) : parent_(&parent)
{
    // The child gets a bus built on the parent's if the parent has one at this moment; one
    // installed in the parent later does not reach it. The parent is kept as a plain pointer and
    // followed on lookups, so it must outlive the child.
    if (parent.bus_)
    {
        bus_ = std::make_unique<SignalBus>(*parent.bus_);
        Bind<SignalBus>().FromInstance(*bus_);
    }
}

Container::~Container()
{
    // Dispose rethrows the first failure of a hook, and an exception leaving a destructor would
    // end the program. After an earlier Dispose this call does nothing.
    try
    {
        Dispose();
    }
    catch (...)
    {
        Engine::Debug::LogException(std::current_exception());
    }
    scopeRegistration_.Reset();
    // Newest first: whatever was made later may depend on what was made before it.
    owned_.DestroyAll();
}

void Container::InstallSignalBus()
{
    RequireOpen();
    // A child made from a parent with a bus has its own from the constructor, so calling this on
    // such a child throws as well.
    if (bus_)
        throw Error("This container already has a signal bus");
    bus_ = std::make_unique<SignalBus>();
    Bind<SignalBus>().FromInstance(*bus_);
}

void Container::SetId(Detail::Binding& binding, std::string_view id)
{
    // The binding keeps a view, so the text needs an owner here. Each string is allocated
    // separately: in a plain vector of strings, growth would move short ones, whose characters lie
    // inside the string object, and leave the views dangling.
    ids_.push_back(std::make_unique<std::string>(id));
    binding.id = *ids_.back();
}

void Container::ThrowClosed() const
{
    throw Error("Bindings and declarations are closed once the container has started");
}

void Container::GrowTypes(std::uint32_t index)
{
    // Takes the largest of what the index needs, twice the present size, and 64. From 128 entries,
    // index 130 leads to 256 and index 300 to 301. Growing can move the entries, so a reference to
    // one must not be kept across a call that may bind.
    types_.resize(std::max<std::size_t>({index + 1, types_.size() * 2, 64}));
}

void Container::ReserveContracts(std::size_t count)
{
    if (contracts_.empty())
    {
        // Room at once for a scene's worth of bindings and for every type named so far.
        contracts_.reserve(512);
        // A blank first element, so the contracts of bindings start at index 1.
        contracts_.push_back({});
        types_.resize(std::max<std::size_t>(types_.size(), Detail::TypeKey::Count() + 64));
    }
    // At least doubles the capacity, which keeps moves rare over many bindings. A move invalidates
    // references to contracts, which is why ResolveOne copies the upcast and ResolveList the whole
    // contract before making anything.
    contracts_.reserve(std::max(contracts_.size() + count, 2 * contracts_.capacity()));
}

// Records a binding, stores its contracts side by side from firstContract on, and links each into
// the chain of its type. `hooks`, and `upcasts` when given, run parallel to `contracts` and need
// as many elements. Null upcasts can be filled in by SetUpcasts. A null makeNew leaves the source
// to be set later; resolving a binding that still has no producer ends in ThrowNoSource.
Detail::Binding& Container::AddBinding(std::span<const Detail::Key> contracts, const std::uint8_t* hooks,
                                       const Detail::Upcast* upcasts, Detail::Key impl,
                                       const Detail::NewPlan* makeNew)
{
    RequireOpen();
    const auto count = static_cast<std::uint32_t>(contracts.size());
    if (contracts_.empty() || contracts_.size() + count > contracts_.capacity()) [[unlikely]]
        ReserveContracts(count);
    // Contracts and single slots keep pointers to bindings, so bindings_ must leave its elements
    // in place as it grows.
    Detail::Binding& binding = bindings_.emplace_back();
    const auto first = static_cast<std::uint32_t>(contracts_.size());
    binding.order = static_cast<std::uint32_t>(bindings_.size() - 1);
    binding.firstContract = first;
    // Kept in one byte, so a binding can carry at most 255 contracts.
    binding.contractCount = static_cast<std::uint8_t>(count);
    binding.impl = impl;
    if (makeNew != nullptr)
    {
        binding.source = Detail::SourceKind::New;
        binding.produce = makeNew->produce;
        binding.plan = makeNew;
    }
    Detail::Contract* const added = contracts_.Extend(count);
    std::uint8_t bits = 0;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const std::uint8_t bit = hooks[i];
        const std::uint32_t index = contracts[i]->Index();
        added[i] = {&contracts[i]->type,
                    upcasts != nullptr ? upcasts[i] : nullptr,
                    &binding,
                    Detail::Contract::None,
                    index,
                    bit};
        // The first contract of a type becomes the head and later ones go behind the tail, so a
        // chain keeps binding order. With contracts of one type at 1 and 5, head is 1, the next of
        // 1 is 5, and tail is 5.
        TypeEntry& entry = EntryOf(index);
        if (entry.tail == Detail::Contract::None)
            entry.head = first + i;
        else
            contracts_[entry.tail].next = first + i;
        entry.tail = first + i;
        entry.made = nullptr; // a second binding: the request must choose
        bits |= bit;
    }
    binding.hooks = bits;
    // Counts the binding once for each hook it has, however many of its contracts carry that hook.
    // `rest & (rest - 1)` clears the lowest set bit, so bits 101 raise counters 0 and 2.
    // ResolveRoots reserves its hook lists from these counts.
    if (bits != 0) [[unlikely]]
        for (std::uint8_t rest = bits; rest != 0; rest &= static_cast<std::uint8_t>(rest - 1))
            ++hookBindings_[std::countr_zero(rest)];
    return binding;
}

// Writes along the binding's run of contracts, so the span must follow the order given to
// AddBinding and be no longer than contractCount. A longer one would reach the contracts of the
// next binding.
void Container::SetUpcasts(Detail::Binding& binding, std::span<const Detail::Upcast> upcasts)
{
    std::uint32_t at = binding.firstContract;
    for (Detail::Upcast upcast : upcasts)
        contracts_[at++].upcast = upcast;
}


inline Container::TypeEntry* Container::Lookup(Detail::Key type)
{
    // An entry made for an implementation's single slot alone binds nothing.
    const std::uint32_t index = type->Index();
    if (index >= types_.size() || types_[index].head == Detail::Contract::None)
        return nullptr;
    return &types_[index];
}

namespace
{
// Ids must match exactly, and an empty one matches only an empty one: a request without id does
// not find a binding that has an id. Once the sizes agree, an empty id needs no comparison of
// characters.
bool SameId(std::string_view bound, std::string_view asked)
{
    return bound.size() == asked.size() && (asked.empty() || bound == asked);
}
} // namespace

// Marks the slot as made and leaves the object as a ready answer on the types this binding alone
// provides. That holds for a single object without id; in other cases requests keep going through
// the chain. The cast is done per contract, because an interface may lie at another address within
// the same object. Other bindings that share the slot are not touched here; ResolveOne fills their
// entries when they are asked for.
inline void Container::Finish(const Detail::Binding& binding, Detail::Made& made)
{
    made.done = true;
    if (made.objects.size() != 1 || !binding.id.empty())
        return;
    for (std::uint32_t at = binding.firstContract; at < binding.firstContract + binding.contractCount; ++at)
    {
        TypeEntry& entry = types_[contracts_[at].index];
        if (entry.head == entry.tail)
            entry.made = Detail::CastWith(contracts_[at].upcast, made.objects[0]);
    }
}

// Inlined where it is called, so that a chain of dependencies costs one frame less per link.
[[gnu::always_inline]] inline void Container::Make(Detail::Binding& binding, Detail::Made& made, const std::type_info& contract,
                     Detail::ResolveStack& stack)
{
    // Tries the loop of MakePlanned first. A slot already busy, or a call that MakePlanned
    // declines, goes on to the binding's producer, under a frame that carries the slot's busy
    // mark.
    if (binding.Planned() && !made.busy && MakePlanned(binding, made, contract, stack))
        return;
    {
        Detail::FrameGuard frame(stack, {&contract, binding.id, &binding.impl->type, &made.busy});
        try
        {
            binding.produce(*this, stack, binding, made.objects);
        }
        catch (...)
        {
            // Drops what was made before the failure. `done` is still false, so the next request
            // tries again.
            made.objects = {};
            throw;
        }
    }
    Finish(binding, made);
}

// Opens a step: its frame goes on the resolve stack, so errors can name it, and its slot is marked
// busy. `handed` remembers where the step's arguments will begin in the shared handed_ list. There
// is no check for room, so callers must have seen that planTop_ is below planEnd_.
inline void Container::PushPlanned(Detail::Binding& binding, Detail::Made& made,
                                   const std::type_info& contract, Detail::ResolveStack& stack)
{
    PlanStep& step = *planTop_++;
    step.frame = {&contract, binding.id, &binding.impl->type, &made.busy, stack.top};
    step.binding = &binding;
    step.made = &made;
    step.plan = binding.plan;
    step.next = binding.plan->keys;
    step.end = binding.plan->keys + binding.plan->count;
    step.handed = static_cast<std::uint32_t>(handed_.size());
    step.upcast = nullptr;
    made.busy = true;
    stack.top = &step.frame;
    ++stack.depth;
}

// Undoes PushPlanned in reverse. The place of the step is free for the next push, so whatever is
// needed later has to be read out of it first.
inline void Container::PopPlanned(Detail::ResolveStack& stack)
{
    const PlanStep& step = *--planTop_;
    stack.top = step.frame.outer;
    --stack.depth;
    *step.frame.busy = false;
}

// Tells MakePlanned how to get a dependency without making it. Make means the caller should push a
// step for `binding` and `made`. Answered means it exists, with `answer` left null when the slot
// is done but the type's entry holds no pointer yet. Stop leaves the request to the ordinary way
// through ResolveOne, which also raises the error if there is one. Asking can already tie a single
// binding to its slot, and so throw over differing sources.
inline Container::Ahead Container::LookAhead(Detail::Key type, Detail::Binding*& binding, Detail::Made*& made,
                                             void*& answer, Detail::Upcast& upcast)
{
    // As ResolveOne would go, for a request without id.
    const std::uint32_t index = type->Index();
    if (index < types_.size() && types_[index].head != Detail::Contract::None)
    {
        const TypeEntry& entry = types_[index];
        if (entry.made != nullptr)
        {
            answer = entry.made;
            return Ahead::Answered;
        }
        const Detail::Contract& contract = contracts_[entry.head];
        Detail::Binding& bound = *contract.binding;
        // A choice between bindings, an id, a transient or a binding without a plan needs the full
        // rules of ResolveOne.
        if (contract.next != Detail::Contract::None || !bound.id.empty() ||
            bound.lifetime == Lifetime::Transient || !bound.Planned())
            return Ahead::Stop;
        Detail::Made& slot = bound.lifetime == Lifetime::Cached ? bound.own
                             : bound.single != nullptr          ? *bound.single
                                                                : SingleFor(bound);
        if (slot.done)
            return Ahead::Answered;
        // A busy slot is being made further down the steps, so pushing it again would go round in
        // a circle.
        if (slot.busy || planTop_ == planEnd_)
            return Ahead::Stop;
        binding = &bound;
        made = &slot;
        upcast = contract.upcast;
        return Ahead::Make;
    }
    // Bound further up: answered there only when already made.
    for (const Container* container = parent_; container != nullptr; container = container->parent_)
        if (index < container->types_.size() && container->types_[index].head != Detail::Contract::None)
        {
            if (container->types_[index].made == nullptr || container->disposed_)
                return Ahead::Stop;
            answer = container->types_[index].made;
            return Ahead::Answered;
        }
    return Ahead::Stop;
}

// Called while no step is open. Growing moves the steps, and the resolve stack points at the
// frames inside them. With 5 bindings there is room for 16 steps, with 100 for 100, and for twice
// as many handed arguments.
void Container::ReservePlan()
{
    // Each step holds a slot busy, so the steps never outnumber the bindings.
    const std::size_t capacity = std::max<std::size_t>(bindings_.size(), 16);
    plan_.reserve(capacity);
    planTop_ = plan_.begin();
    planEnd_ = planTop_ + plan_.capacity();
    handed_.reserve(2 * capacity);
}

// Makes a slot's object and its missing dependencies in a loop, not by recursion. The top step
// either deals with its next key, perhaps by a new step above it, or has none left and is made,
// popped and handed to the step below. Say A needs B and C, and B needs C: steps A, B and C are
// opened, C is made and handed to B, then B is made and handed to A, and A finds C already there.
// False means nothing was done and the caller must use the producer.
bool Container::MakePlanned(Detail::Binding& root, Detail::Made& rootMade, const std::type_info& contract,
                            Detail::ResolveStack& stack)
{
    if (planTop_ == plan_.begin() && planEnd_ - planTop_ < static_cast<std::ptrdiff_t>(bindings_.size()))
        ReservePlan();
    // No room can mean that a nested call met a plan too small to hold another step; it may not
    // grow under open steps, so Make falls back to the producer.
    if (planTop_ == planEnd_ || disposed_)
        return false;
    // A constructor or producer may resolve again and enter this function anew. Such a call shares
    // both lists but works above its own marks, leaving the steps and arguments of the outer call
    // alone.
    PlanStep* const base = planTop_;
    const std::size_t handedBase = handed_.size();
    PushPlanned(root, rootMade, contract, stack);
    try
    {
        while (planTop_ != base)
        {
            PlanStep& step = planTop_[-1];
            const Detail::NewPlan& plan = *step.plan;
            if (step.next != step.end)
            {
                const Detail::Key type = *step.next;
                Detail::Binding* binding = nullptr;
                Detail::Made* made = nullptr;
                void* answer = nullptr;
                Detail::Upcast upcast = nullptr;
                const Ahead ahead = disposed_ ? Ahead::Stop : LookAhead(type, binding, made, answer, upcast);
                if (ahead == Ahead::Make)
                {
                    // Once made, it is handed to this step; or looked at again, with no construction.
                    PushPlanned(*binding, *made, type->type, stack);
                    // planTop_[-1] is now the pushed step, while `step` is still the one that
                    // asked. The upcast doubles as a sign that the result is to be handed down;
                    // when it stays null, the key is looked at again and found made.
                    if (plan.construct != nullptr)
                        planTop_[-1].upcast = upcast;
                    continue;
                }
                ++step.next;
                // Without `construct` the keys serve just to make dependencies ahead of time. The
                // producer asks for them itself later, so no pointers are collected for it.
                if (plan.construct == nullptr)
                {
                    if (ahead == Ahead::Stop)
                        step.next = step.end; // the rest in order as the making asks
                    continue;
                }
                // Asked for here as the making would, with its frame on top.
                if (answer == nullptr)
                    answer = ResolveOne(type, {}, stack, false);
                handed_.push_back(answer);
                continue;
            }
            Detail::Binding& binding = *step.binding;
            Detail::Made& made = *step.made;
            const Detail::Upcast toRequester = step.upcast;
            if (plan.construct != nullptr)
            {
                // The arguments lie in handed_ from step.handed on, in key order. Cutting them off
                // afterwards puts the requester's own arguments at the end again, ready for the
                // next one.
                made.objects.push_back(Construct(plan, handed_.begin() + step.handed));
                handed_.resize(step.handed);
            }
            else
                binding.produce(*this, stack, binding, made.objects);
            PopPlanned(stack);
            Finish(binding, made);
            // Pushing a step does not advance the requester's key, so it is advanced here,
            // together with handing over the object. Doing one without the other would give the
            // requester too many or too few arguments.
            if (toRequester != nullptr)
            {
                // What the step below was waiting for, as its contract.
                ++planTop_[-1].next;
                handed_.push_back(Detail::CastWith(toRequester, made.objects[0]));
            }
        }
    }
    catch (...)
    {
        // Closes the steps of this call from the top down, emptying their slots, clearing the busy
        // marks and restoring the resolve stack. Dependencies that were finished before the
        // failure stay made and are found by the next attempt.
        while (planTop_ != base)
        {
            planTop_[-1].made->objects = {};
            PopPlanned(stack);
        }
        handed_.resize(handedBase);
        throw;
    }
    return true;
}

// Single bindings of one implementation share the slot of whichever is asked for first, not of the
// one bound first. A later one must have the same source, or RequireSameSource throws. Remembering
// the slot in binding.single spares that check on later requests.
[[gnu::always_inline]] inline Detail::Made& Container::SingleFor(Detail::Binding& binding)
{
    Detail::Binding*& first = EntryOf(binding.impl->Index()).single;
    if (first == nullptr)
        first = &binding;
    else
        RequireSameSource(*first, binding);
    binding.single = &first->own;
    return *binding.single;
}

// Gives the filled slot of a binding that is not transient: its own if cached, else the one shared
// by the implementation. Callers must sort out transient bindings before. A missing producer is
// reported first, before the binding is tied to a shared slot.
[[gnu::always_inline]] inline Detail::Made& Container::MadeOf(Detail::Binding& binding, const std::type_info& contract,
                                Detail::ResolveStack& stack)
{
    if (binding.produce == nullptr)
        ThrowNoSource(binding, contract, stack);
    Detail::Made& made = binding.lifetime == Lifetime::Cached ? binding.own
                         : binding.single != nullptr           ? *binding.single
                                                               : SingleFor(binding);
    if (!made.done)
        Make(binding, made, contract, stack);
    return made;
}

// Walks the whole chain instead of stopping at the first hit, so that two fitting bindings are an
// error and not a silent choice. With one binding without id and one with id "a", a request
// without id counts one. Null means no id fitted, and ResolveOne goes on to the parent.
const Detail::Contract* Container::Match(const TypeEntry& entry, Detail::Key contract, std::string_view id,
                                         const Detail::ResolveStack& stack) const
{
    const Detail::Contract* match = nullptr;
    std::size_t count = 0;
    for (std::uint32_t at = entry.head; at != Detail::Contract::None; at = contracts_[at].next)
    {
        const Detail::Contract& candidate = contracts_[at];
        if (SameId(candidate.binding->id, id))
        {
            match = &candidate;
            ++count;
        }
    }
    if (count > 1)
        ThrowAmbiguous(contract, id, count, stack);
    return match;
}

// Builds a snapshot for display without making an object. The id is copied into the row, because
// the binding holds merely a view of it.
std::vector<BindingRow> Container::Bindings() const
{
    std::vector<BindingRow> rows;
    rows.reserve(bindings_.size());
    for (std::size_t i = 0; i < bindings_.size(); ++i)
    {
        const Detail::Binding& binding = bindings_[i];
        BindingRow& row = rows.emplace_back();
        for (std::uint32_t c = 0; c < binding.contractCount; ++c)
            row.contracts.push_back(contracts_[binding.firstContract + c].type);
        row.implementation = binding.impl != nullptr ? &binding.impl->type : nullptr;
        row.lifetime = binding.lifetime;
        row.eager = binding.nonLazy;
        row.id = std::string(binding.id);
        row.source = Detail::DescribeSource(binding);
    }
    return rows;
}

// The nearest container with a binding for both the type and the id answers; one that has the type
// under other ids is passed over. The container found makes the object itself, so its dependencies
// are resolved from there and not from the child that asked. With `optional` a missing binding
// gives null, but an ambiguous one or a failure in making still throws.
void* Container::ResolveOne(Detail::Key contract, std::string_view id, Detail::ResolveStack& stack,
                            bool optional)
{
    if (disposed_)
        ThrowDisposed(contract, id);
    const std::uint32_t index = contract->Index();
    for (Container* container = this; container != nullptr; container = container->parent_)
    {
        // An entry made for an implementation's single slot alone binds nothing.
        if (index >= container->types_.size())
            continue;
        const TypeEntry* entry = &container->types_[index];
        if (entry->head == Detail::Contract::None)
            continue;
        if (id.empty() && entry->made != nullptr && !container->disposed_)
            return entry->made;
        // Usually one binding has the contract.
        const Detail::Contract* match = &container->contracts_[entry->head];
        if (match->next != Detail::Contract::None)
            match = container->Match(*entry, contract, id, stack);
        else if (!SameId(match->binding->id, id))
            match = nullptr;
        if (match == nullptr)
            continue;
        // Copied first: making the objects may add contracts to a container still open.
        const Detail::Upcast upcast = match->upcast;
        Detail::Binding& binding = *match->binding;
        if (binding.lifetime == Lifetime::Transient)
            return container->ResolveTransient(binding, upcast, contract, id, stack);
        const Detail::Objects& objects = container->MadeOf(binding, contract->type, stack).objects;
        // Called for its error: with a count other than one, OneOf throws and does not return.
        if (objects.size() != 1)
            OneOf(objects, upcast, contract, id, stack);
        // Looked up again: making it may have bound more.
        TypeEntry& bound = container->types_[index];
        if (id.empty() && bound.made != nullptr)
            return bound.made; // set as it was made, for a contract bound only here
        void* object = Detail::CastWith(upcast, objects[0]);
        // Reached when another binding filled a shared slot. With IA and IB bound to one single
        // Foo, asking for IA sets the entry of IA; the first request for IB finds the slot done
        // and stores its own cast here.
        if (id.empty() && bound.head == bound.tail)
            bound.made = object;
        return object;
    }
    if (optional)
        return nullptr;
    ThrowUnbound(contract, id, stack);
}

// Makes a new object for each request and stores it in no slot. `scratch` just carries the
// pointers to OneOf, which insists on exactly one.
void* Container::ResolveTransient(Detail::Binding& binding, Detail::Upcast upcast, Detail::Key contract,
                                  std::string_view id, Detail::ResolveStack& stack)
{
    Detail::Objects scratch;
    return OneOf(Obtain(binding, contract->type, stack, scratch), upcast, contract, id, stack);
}

void Container::ThrowDisposed(Detail::Key contract, std::string_view id) const
{
    throw Error("Resolving " + Describe(contract->type, id) + " from a disposed container");
}

void* Container::OneOf(const Detail::Objects& objects, Detail::Upcast upcast, Detail::Key contract,
                        std::string_view id, const Detail::ResolveStack& stack) const
{
    if (objects.size() != 1)
        throw Error(Describe(contract->type, id) + " gave " + std::to_string(objects.size()) +
                    " objects where one was asked for" + RequiredBy(stack));
    return upcast(objects[0]);
}

void Container::ThrowAmbiguous(Detail::Key contract, std::string_view id, std::size_t count,
                               const Detail::ResolveStack& stack) const
{
    throw Error(Describe(contract->type, id) + " has " + std::to_string(count) +
                " bindings where one was asked for" + RequiredBy(stack) + "; ask for a list");
}

// Reports that nothing matched. For a request without id it first gathers the ids under which this
// container and its parents do bind the type, since a forgotten id is then the likely cause. With
// ids "a" and "b" the message lists ("a", "b"). The const_cast is there because Lookup is not
// const, though it changes nothing.
void Container::ThrowUnbound(Detail::Key contract, std::string_view id, const Detail::ResolveStack& stack) const
{
    std::string idsOnly;
    if (id.empty())
        for (const Container* container = this; container != nullptr; container = container->parent_)
        {
            const TypeEntry* entry = const_cast<Container*>(container)->Lookup(contract);
            if (entry == nullptr)
                continue;
            for (std::uint32_t at = entry->head; at != Detail::Contract::None; at = container->contracts_[at].next)
                idsOnly += (idsOnly.empty() ? "\"" : ", \"") + std::string(container->contracts_[at].binding->id) + "\"";
        }
    if (!idsOnly.empty())
        throw Error(TypeName(contract->type) + " is bound only with ids (" + idsOnly +
                    ") and was asked for without one" + RequiredBy(stack));
    throw Error("No binding for " + Describe(contract->type, id) + RequiredBy(stack));
}

// Adds the objects of all fitting bindings in binding order, a binding with several objects giving
// them all. Lists are not merged with those of the parents. If no container has a fitting binding,
// nothing is added and no error is raised.
void Container::ResolveList(Detail::Key contract, std::string_view id, Detail::ResolveStack& stack,
                            Detail::ListSink out)
{
    if (disposed_)
        throw Error("Resolving a list of " + Describe(contract->type, id) + " from a disposed container");
    // The nearest container that binds the contract gives the whole list.
    for (Container* container = this; container != nullptr; container = container->parent_)
    {
        const TypeEntry* entry = container->Lookup(contract);
        if (entry == nullptr)
            continue;
        bool any = false;
        for (std::uint32_t at = entry->head; at != Detail::Contract::None; at = container->contracts_[at].next)
        {
            // A copy, since making the objects may bind more and move the contracts. The loop goes
            // on by index for the same reason.
            const Detail::Contract candidate = container->contracts_[at];
            if (!SameId(candidate.binding->id, id))
                continue;
            any = true;
            Detail::Objects scratch;
            const Detail::Objects& objects = container->Obtain(*candidate.binding, contract->type, stack, scratch);
            for (std::size_t i = 0; i < objects.size(); ++i)
                out.add(out.list, candidate.upcast(objects[i]));
        }
        if (any)
            return;
    }
}

void Container::RequireSameSource(const Detail::Binding& first, const Detail::Binding& binding) const
{
    if (!Detail::SameSource(first, binding))
        throw Error(TypeName(binding.impl->type) + " is bound as single from two different sources (" +
                    Detail::DescribeSource(first) + ", " + Detail::DescribeSource(binding) +
                    "); bind one of them as cached");
}

// Returns the slot's objects, or for a transient binding fills `scratch` and returns that, so
// `scratch` must live as long as the result is read. A transient has no shared slot, so the busy
// mark of its own one is given to the guard.
const Detail::Objects& Container::Obtain(Detail::Binding& binding, const std::type_info& contract,
                                         Detail::ResolveStack& stack, Detail::Objects& scratch)
{
    if (binding.lifetime != Lifetime::Transient)
        return MadeOf(binding, contract, stack).objects;
    if (binding.produce == nullptr)
        ThrowNoSource(binding, contract, stack);
    Detail::FrameGuard frame(stack, {&contract, binding.id, &binding.impl->type, &binding.own.busy});
    binding.produce(*this, stack, binding, scratch);
    return scratch;
}

void Container::ThrowNoSource(const Detail::Binding& binding, const std::type_info& contract,
                              const Detail::ResolveStack& stack) const
{
    // Unset stands for a binding without an implementation, so its type name would tell the reader
    // nothing.
    const std::string impl =
        binding.impl == Detail::KeyOf<Detail::Unset> ? std::string("no implementation") : TypeName(binding.impl->type);
    throw Error(Describe(contract, binding.id) + " is bound to " + impl +
                ", which the container cannot make: give it a source" + RequiredBy(stack));
}

// Looks in the arena first and then in the other ranges, which are sorted by start on the first
// query. The range before the first one that starts beyond the address is the sole candidate, as
// long as ranges do not overlap. With 100 to 140 and 200 to 260, address 139 is owned; 140, 150
// and 90 are not. Code that adds a range has to clear rangesSorted_.
bool Container::Scope::Owns(const void* address) const
{
    if (container_.arena_.Contains(address))
        return true;
    std::vector<Range>& ranges = container_.ranges_;
    if (!container_.rangesSorted_)
    {
        std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.begin < b.begin; });
        container_.rangesSorted_ = true;
    }
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    auto after = std::upper_bound(ranges.begin(), ranges.end(), at,
                                  [](std::uintptr_t value, const Range& range) { return value < range.begin; });
    return after != ranges.begin() && at < std::prev(after)->end;
}

// Queues an object for injection once; a repeated key is ignored. The map holds a position in
// pending_ and not a pointer, so the list may move as it grows.
void Container::QueueInject(const void* key, void* object, const std::type_info& type, InjectFn inject)
{
    bool added = false;
    std::uint32_t& index = pendingIndex_.Insert(key, added);
    if (!added)
        return;
    index = static_cast<std::uint32_t>(pending_.size());
    pending_.push_back({key, object, &type, inject, false});
}

// Injects a queued object now if that has not happened yet, so that whoever receives it gets it
// ready for use. An object that was not queued is left as it is.
void Container::EnsureInjected(const void* key, Detail::ResolveStack& stack)
{
    const std::uint32_t* index = pendingIndex_.Find(key);
    if (index == nullptr || pending_[*index].done)
        return;
    // Marked first: two scene objects may each ask for the other in Construct.
    pending_[*index].done = true;
    const PendingInject pending = pending_[*index];
    Detail::FrameGuard frame(stack, {pending.type, {}, pending.type});
    pending.inject(*this, stack, pending.object);
}

void Container::FlushInjects()
{
    // Objects already injected on behalf of another are skipped through their mark. The size is
    // read anew on each turn, so entries queued meanwhile are taken too.
    for (std::size_t i = 0; i < pending_.size(); ++i)
    {
        Detail::ResolveStack stack;
        EnsureInjected(pending_[i].key, stack);
    }
}

namespace
{
// The pointer must have been cast to IInitializable before it became void, as PushHooks does
// through the contract's upcast. RemoveRepeatedHooks also compares against this function's address
// to learn what type lies behind the pointer.
void RunInitialize(void* hook)
{
    static_cast<IInitializable*>(hook)->Initialize();
}

void RunDispose(void* hook)
{
    static_cast<IDisposable*>(hook)->Dispose();
}
} // namespace

// Adds one hook for each object; `bit` must be exactly one hook, as the last branch takes whatever
// is left for dispose. Hooks called through the plan keep the implementation's pointer, the others
// a pointer to the interface. Tick hooks go through the cast even for planned objects, because
// tickables_ holds interface pointers.
[[gnu::always_inline]] inline void Container::PushHooks(std::uint8_t bit, const Detail::Contract& contract,
                                                        const Detail::Objects& objects,
                                                        const Detail::NewPlan* made)
{
    // What this container made new runs its hooks through the implementation's own calls.
    if (made != nullptr && bit == Detail::InitializeHook && made->initialize != nullptr)
    {
        for (std::size_t i = 0; i < objects.size(); ++i)
            initializables_.push_back({objects[i], made->initialize});
        return;
    }
    if (made != nullptr && bit == Detail::DisposeHook && made->dispose != nullptr)
    {
        for (std::size_t i = 0; i < objects.size(); ++i)
            disposables_.push_back({objects[i], made->dispose});
        return;
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        void* object = Detail::CastWith(contract.upcast, objects[i]);
        if (bit == Detail::InitializeHook)
            initializables_.push_back({object, &RunInitialize});
        else if (bit == Detail::TickHook)
            tickables_.push_back(static_cast<ITickable*>(object));
        else
            disposables_.push_back({object, &RunDispose});
    }
}

// Queues the hooks of a binding's objects. The result tells whether they came from a source other
// than `new`, in which case ResolveRoots has to look for repeats. `made` is null for transient
// objects, which have no slot to mark.
[[gnu::always_inline]] inline bool Container::AddHooks(const Detail::Binding& binding, const Detail::Objects& objects, Detail::Made* made)
{
    // Objects made new here belong to this binding or its single slot alone, so the slot's marks
    // keep each hook once; objects from elsewhere may come through several bindings.
    const bool fresh = binding.source == Detail::SourceKind::New && made != nullptr;
    std::uint8_t wanted = binding.hooks;
    if (fresh)
    {
        // Takes away what the slot has queued already. If one binding of a single brought
        // initialize and the next has initialize and dispose, the second adds dispose alone.
        wanted &= static_cast<std::uint8_t>(~made->hooked);
        made->hooked |= wanted;
        if ((wanted & Detail::TickHook) == 0 && binding.Planned() &&
            ((wanted & Detail::InitializeHook) == 0 || binding.plan->initialize != nullptr) &&
            ((wanted & Detail::DisposeHook) == 0 || binding.plan->dispose != nullptr))
        {
            // One object of the implementation, whose own calls need no contract.
            if ((wanted & Detail::InitializeHook) != 0)
                initializables_.push_back({made->objects[0], binding.plan->initialize});
            if ((wanted & Detail::DisposeHook) != 0)
                disposables_.push_back({made->objects[0], binding.plan->dispose});
            return false;
        }
    }
    const std::uint32_t end = binding.firstContract + binding.contractCount;
    for (std::uint32_t at = binding.firstContract; wanted != 0 && at != end; ++at)
    {
        const Detail::Contract& contract = contracts_[at];
        const std::uint8_t bit = contract.hook & wanted;
        if (bit == 0)
            continue;
        // A hook listed twice under fresh objects is taken once.
        if (fresh)
            wanted &= static_cast<std::uint8_t>(~bit);
        PushHooks(bit, contract, objects, fresh && binding.Planned() ? binding.plan : nullptr);
    }
    return binding.source != Detail::SourceKind::New;
}

namespace
{
// Keeps the first of each hook, in order, as named by `key`.
template <class Hooks, class Key>
void KeepFirst(Hooks& hooks, Key key)
{
    Detail::PointerMap<bool> seen;
    seen.Reserve(hooks.size());
    std::size_t kept = 0;
    for (const auto& hook : hooks)
    {
        bool added = false;
        seen.Insert(key(hook), added);
        // Compacts in place: `kept` cannot pass the element being read, so nothing is overwritten
        // before it is seen.
        if (added)
            hooks[kept++] = hook;
    }
    hooks.resize(kept);
}
} // namespace

void Container::RemoveRepeatedHooks()
{
    // By the complete object, which an object made here is as its implementation: a method or an
    // instance may hand out again what a binding of this container made.
    const auto complete = [](const Hook& hook) -> const void*
    {
        if (hook.run == &RunInitialize)
            return dynamic_cast<const void*>(static_cast<const IInitializable*>(hook.object));
        if (hook.run == &RunDispose)
            return dynamic_cast<const void*>(static_cast<const IDisposable*>(hook.object));
        return hook.object;
    };
    KeepFirst(initializables_, complete);
    // These are all pointers to the same interface, so their addresses can be compared as they
    // are.
    KeepFirst(tickables_, [](ITickable* hook) -> const void* { return hook; });
    KeepFirst(disposables_, complete);
}

void Container::Start()
{
    // All roots exist before the first Initialize runs, so a hook can rely on services bound after
    // its own.
    ResolveRoots();
    Initialize();
}

// Makes a binding that must exist from the start and queues its hooks; a lazy one without hooks
// waits until it is asked for. The first contract names the request in error texts, so the binding
// needs at least one contract. The result is that of AddHooks.
[[gnu::always_inline]] inline bool Container::MakeRoot(Detail::Binding& binding)
{
    if (!binding.nonLazy && binding.hooks == 0)
        return false;
    if (binding.lifetime != Lifetime::Transient && binding.produce != nullptr)
    {
        // Usually made already, as a dependency of a binding before it.
        Detail::Made& made = binding.lifetime == Lifetime::Cached ? binding.own
                             : binding.single != nullptr          ? *binding.single
                                                                  : SingleFor(binding);
        if (!made.done)
        {
            Detail::ResolveStack stack;
            Make(binding, made, *contracts_[binding.firstContract].type, stack);
        }
        return binding.hooks != 0 && AddHooks(binding, made.objects, &made);
    }
    Detail::ResolveStack stack;
    const std::type_info& contract = *contracts_[binding.firstContract].type;
    // A shared binding gets this far only without a producer, and MadeOf raises the error for
    // that.
    if (binding.lifetime != Lifetime::Transient)
    {
        Detail::Made& made = MadeOf(binding, contract, stack);
        return binding.hooks != 0 && AddHooks(binding, made.objects, &made);
    }
    Detail::Objects scratch;
    const Detail::Objects& objects = Obtain(binding, contract, stack, scratch);
    return binding.hooks != 0 && AddHooks(binding, objects, nullptr);
}

void Container::ResolveRoots()
{
    RequireOpen();
    rootsResolved_ = true;
    // Scene objects come before the roots, so a service they ask for is made here, ahead of its
    // turn in binding order.
    FlushInjects();
    owned_.Reserve(owned_.size() + bindings_.size());
    // countr_zero turns the hook's mask into the counter position AddBinding used. The counts are
    // by binding, so a source that gives several objects may still make a list grow.
    initializables_.reserve(hookBindings_[std::countr_zero(unsigned{Detail::InitializeHook})]);
    tickables_.reserve(hookBindings_[std::countr_zero(unsigned{Detail::TickHook})]);
    disposables_.reserve(hookBindings_[std::countr_zero(unsigned{Detail::DisposeHook})]);
    // Eager objects and every service with a hook exist from the start, made in binding order.
    bool borrowedHooks = false;
    // Inlined, so that a binding made already costs a few loads.
    // clang-format off
    bindings_.ForEach([&](Detail::Binding& binding) __attribute__((always_inline)) { borrowedHooks |= MakeRoot(binding); });
    // clang-format on
    if (borrowedHooks)
        RemoveRepeatedHooks();
}

void Container::Initialize()
{
    if (!rootsResolved_)
        ResolveRoots();
    if (initialized_ || disposed_)
        return;
    // Set before the hooks run, so that a hook calling back into this function does not start them
    // again.
    initialized_ = true;
    for (const Hook& hook : initializables_)
        hook.run(hook.object);
}

void Container::Tick()
{
    // A tick may dispose the container, which empties this list, so both the size and the mark are
    // checked before each call. An exception is logged and the remaining services still tick.
    for (std::size_t i = 0; i < tickables_.size() && !disposed_; ++i)
    {
        try
        {
            tickables_[i]->Tick();
        }
        catch (...)
        {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

void Container::Dispose()
{
    if (disposed_)
        return;
    // Set first, so a hook that calls Dispose again returns at once and one that tries to resolve
    // gets an error. Without it the nested call would empty the list being walked below.
    disposed_ = true;
    // Its objects' routines and tasks go first, while the objects still stand.
    life_.reset();
    scopeRegistration_.Ended();
    std::exception_ptr failure;
    for (const Hook& hook : disposables_)
    {
        try
        {
            hook.run(hook.object);
        }
        catch (...)
        {
            // The first failure is kept and thrown at the very end, so the other hooks and the
            // clean-up still run.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (bus_)
        bus_->UnsubscribeAll();
    initializables_.resize(0);
    tickables_.clear();
    disposables_.resize(0);
    if (failure)
        std::rethrow_exception(failure);
}

namespace
{
// Casts scene components to one type, asking the runtime once per dynamic type met: where a
// component's subobject lies depends on its dynamic type alone, and a scene holds many
// components of few types, most of which are not the one looked for.
class CastCache
{
public:
    explicit CastCache(void* (*cast)(Engine::Component&)) : cast_(cast) {}

    // Remembers how far the wanted subobject lies from the start of the complete object. If the
    // first component of a type gives 16, the next one of that type gets its own start plus 16
    // without a cast. Types that do not fit are remembered as well, and those are the ones that
    // save most.
    void* operator()(Engine::Component& component)
    {
        auto* complete = static_cast<char*>(dynamic_cast<void*>(&component));
        bool added = false;
        std::ptrdiff_t& offset = offsets_.Insert(&typeid(component), added);
        if (added)
        {
            void* product = cast_(component);
            offset = product == nullptr ? None : static_cast<char*>(product) - complete;
        }
        return offset == None ? nullptr : complete + offset;
    }

private:
    // Zero could not mark a miss, since a first base can lie at offset zero.
    static constexpr std::ptrdiff_t None = PTRDIFF_MIN;

    void* (*cast_)(Engine::Component&);
    Detail::PointerMap<std::ptrdiff_t> offsets_;
};
} // namespace

// Connects the container to the runtime and, if given, to a scene, whose injectable components are
// queued but not injected yet. That happens in ResolveRoots, or sooner when FindInScene hands one
// out. Without a scene the container can still make engine objects.
void Container::AttachScene(Engine::Runtime& runtime, Engine::Scene* scene)
{
    RequireOpen();
    runtime_ = &runtime;
    scopeRegistration_ = runtime.routines().ownerScopes().Add(scope_);
    scene_ = scene;
    if (scene == nullptr)
        return;
    CastCache toInjectable(&Detail::CastTo<IInjectable>);
    scene->VisitHierarchy(true,
                          [this, &toInjectable](Engine::GameObject& object)
                          {
                              for (std::size_t i = 0; i < object.componentCount(); ++i)
                              {
                                  Engine::Component& component = object.GetComponentAt(i);
                                  // The key is the address of the complete object, so FindInScene
                                  // meets the same entry whatever type it found the component by.
                                  if (auto* injectable = static_cast<IInjectable*>(toInjectable(component)))
                                      QueueInject(dynamic_cast<const void*>(&component), injectable,
                                                  typeid(component),
                                                  &Detail::ContainerAccess::InjectInjectable);
                              }
                              return true;
                          });
}

Engine::Runtime& Container::RequireRuntime(const std::type_info& requester) const
{
    if (runtime_ == nullptr)
        throw Error(TypeName(requester) + " comes from the engine, but this container has no scene attached");
    return *runtime_;
}

Engine::Scene& Container::RequireScene(const std::type_info& requester) const
{
    if (scene_ == nullptr)
        throw Error(TypeName(requester) + " is looked up in a scene, but this container has none");
    return *scene_;
}

// Finds components that `match` accepts, the first one or all of them. With `all` an empty result
// is allowed; otherwise it throws. Injection waits until the walk is over, so that injected code
// does not run while the hierarchy is being visited.
void Container::FindInScene(void* (*match)(Engine::Component&), bool all, const std::type_info& type,
                            Detail::ResolveStack& stack, Detail::Objects& out)
{
    Detail::Objects found; // the components, injected before they are handed out
    CastCache cast(match);
    RequireScene(type).VisitHierarchy(true,
                                      [&](Engine::GameObject& object)
                                      {
                                          for (std::size_t i = 0; i < object.componentCount(); ++i)
                                          {
                                              Engine::Component& component = object.GetComponentAt(i);
                                              void* product = cast(component);
                                              if (product == nullptr)
                                                  continue;
                                              found.push_back(&component);
                                              out.push_back(product);
                                              if (!all)
                                                  return false;
                                          }
                                          return true;
                                      });
    if (!all && found.size() == 0)
        throw Error("No " + TypeName(type) + " component in scene \"" + scene_->name() +
                    "\" (inactive objects included)" + RequiredBy(stack));
    // `found` was filled from Component pointers, so each is cast back to exactly that type before
    // the complete object's address, the key of the queue, is taken.
    for (std::size_t i = 0; i < found.size(); ++i)
        EnsureInjected(dynamic_cast<const void*>(static_cast<Engine::Component*>(found[i])), stack);
}

Engine::GameObject& Container::NewGameObject(std::string name, bool surviveSceneLoads,
                                             const std::type_info& requester)
{
    Engine::Runtime& runtime = RequireRuntime(requester);
    Engine::SceneManager& scenes = runtime.scenes();
    Engine::Scene& home = scene_ != nullptr ? *scene_ : scenes.activeScene();
    Engine::GameObject& object = home.CreateGameObject(std::move(name));
    // Without a scene of its own the container borrows the active one, and the object would vanish
    // with it on the next load.
    if (surviveSceneLoads || scene_ == nullptr)
        scenes.DontDestroyOnLoad(object);
    return object;
}

// Objects of one group share a root found by its exact name, made on first use. An empty name
// gives null, meaning no parent. Without an attached scene the group is kept among the objects
// that survive loads.
Engine::Transform* Container::GroupObject(std::string_view group, const std::type_info& requester)
{
    if (group.empty())
        return nullptr;
    Engine::Scene& scene =
        scene_ != nullptr ? *scene_ : RequireRuntime(requester).scenes().dontDestroyOnLoadScene();
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        if (root->name() == group)
            return &root->transform();
    return &scene.CreateGameObject(std::string(group)).transform();
}

Engine::GameObject& Container::InstantiatePrefabResource(std::string_view path, Engine::Transform* parent)
{
    if (disposed_)
        throw Error("Instantiating \"" + std::string(path) + "\" from a disposed container");
    Engine::Runtime& runtime = RequireRuntime(typeid(Engine::GameObject));
    // Stands until the function is left, so the components wake up after they have been injected,
    // not before.
    Engine::DeferAwake deferred(runtime);
    Engine::GameObject& object = runtime.resources().Instantiate(path, parent);
    try
    {
        Detail::ResolveStack stack;
        InjectHierarchy(object, nullptr, stack);
        // An instance with a parent stays where its parent is.
        if (scene_ == nullptr && parent == nullptr)
            runtime.scenes().DontDestroyOnLoad(object);
        return object;
    }
    catch (...)
    {
        // Nothing of a half-injected instance wakes up.
        object.SetActive(false);
        runtime.Destroy(object);
        throw;
    }
}

// Injects the components of an object the caller already has, children included. It does not
// consult the queue of scene objects, so what was injected there is handled again.
void Container::InjectGameObject(Engine::GameObject& root)
{
    if (disposed_)
        throw Error("Injecting \"" + root.name() + "\" from a disposed container");
    Detail::ResolveStack stack;
    InjectHierarchy(root, nullptr, stack);
}

// Collects the injectable components first and calls them afterwards, so code that adds objects or
// components does not disturb the walk. `except` is the complete address of one component to leave
// out; null leaves out none.
void Container::InjectHierarchy(Engine::GameObject& root, const void* except, Detail::ResolveStack& stack)
{
    std::vector<IInjectable*> found;
    CastCache toInjectable(&Detail::CastTo<IInjectable>);
    root.VisitHierarchy(true,
                        [&](Engine::GameObject& object)
                        {
                            for (std::size_t i = 0; i < object.componentCount(); ++i)
                            {
                                Engine::Component& component = object.GetComponentAt(i);
                                if (dynamic_cast<const void*>(&component) == except)
                                    continue;
                                if (auto* injectable = static_cast<IInjectable*>(toInjectable(component)))
                                    found.push_back(injectable);
                            }
                            return true;
                        });
    for (IInjectable* injectable : found)
        Detail::ContainerAccess::InjectInjectable(*this, stack, injectable);
}

} // namespace Di
