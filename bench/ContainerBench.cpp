// Building a container of 200 services, side by side with the same graph wired by hand: each
// service one heap object made with references to its dependencies, then initialised, as a
// composition root without a container would do it.
#include "SideBySide.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <tuple>
#include <utility>

namespace
{

constexpr std::size_t kServices = 200;

template <std::size_t N>
struct Service;

template <std::size_t N>
struct Deps
{
    // Each service needs the one before it and one halfway down, so the graph has depth and fan-in.
    using Type = Di::Deps<Service<N - 1>&, Service<N / 2>&>;
};
template <>
struct Deps<0>
{
    using Type = Di::Deps<>;
};

template <std::size_t N>
struct Service final : Di::IInitializable
{
    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = typename Deps<N>::Type;
    template <class... D>
    explicit Service(D&... deps) : links((sizeof(deps) + ... + 0))
    {
    }
    void Initialize() override { ++links; }
    std::size_t links;
};

template <std::size_t... I>
void BindAll(Di::Container& container, std::index_sequence<I...>)
{
    // Bound in reverse so most services are made as someone's dependency, not in order.
    (container.BindInterfacesAndSelfTo<Service<kServices - 1 - I>>().AsSingle().NonLazy(), ...);
}

// Binding 200 services with dependencies and starting the container (made, injected,
// initialised), as a scene load does; the container ends with the run.
std::size_t BuildWithContainer()
{
    Di::Container container;
    BindAll(container, std::make_index_sequence<kServices>{});
    container.Start();
    return container.Resolve<Service<kServices - 1>>().links;
}

// The same graph by hand: made in dependency order, initialised in the container's order.
template <std::size_t... I>
struct HandWired
{
    std::tuple<std::unique_ptr<Service<I>>...> services;

    HandWired()
    {
        (Make<I>(), ...);
        (std::get<kServices - 1 - I>(services)->Initialize(), ...);
    }

    template <std::size_t N>
    void Make()
    {
        if constexpr (N == 0)
            std::get<0>(services) = std::make_unique<Service<0>>();
        else
            std::get<N>(services) =
                std::make_unique<Service<N>>(*std::get<N - 1>(services), *std::get<N / 2>(services));
    }
};

template <std::size_t... I>
HandWired<I...> HandWiredOf(std::index_sequence<I...>);
using HandWiredGraph = decltype(HandWiredOf(std::make_index_sequence<kServices>{}));

std::size_t BuildByHand()
{
    HandWiredGraph graph;
    return std::get<kServices - 1>(graph.services)->links;
}

// The same graph wired at run time with nothing but the calls that a container cannot resolve
// while compiling: each service made by a type-erased maker from a table into bump memory (as the
// container's arena), initialised through its interface, destroyed by a type-erased call, newest
// first. No bindings, look-ups or records.
using Maker = void* (*)(void* const* made, Di::IInitializable*& hook);

// Bump memory, as the container's own arena: the services are all alike in size.
alignas(std::max_align_t) std::byte erasedMemory[kServices * sizeof(Service<0>)];

template <std::size_t N>
void* MakeErased(void* const* made, Di::IInitializable*& hook)
{
    void* at = erasedMemory + N * sizeof(Service<0>);
    Service<N>* service;
    if constexpr (N == 0)
        service = ::new (at) Service<0>();
    else
        service = ::new (at) Service<N>(*static_cast<Service<N - 1>*>(made[N - 1]),
                                        *static_cast<Service<N / 2>*>(made[N / 2]));
    hook = service;
    return service;
}

template <std::size_t N>
void DeleteErased(void* object)
{
    static_cast<Service<N>*>(object)->~Service();
}

template <std::size_t... I>
constexpr std::array<Maker, kServices> MakersOf(std::index_sequence<I...>)
{
    return {&MakeErased<I>...};
}
template <std::size_t... I>
constexpr std::array<void (*)(void*), kServices> DeletersOf(std::index_sequence<I...>)
{
    return {&DeleteErased<I>...};
}
constexpr std::array<Maker, kServices> kMakers = MakersOf(std::make_index_sequence<kServices>{});
constexpr std::array<void (*)(void*), kServices> kDeleters =
    DeletersOf(std::make_index_sequence<kServices>{});

std::size_t BuildErased()
{
    std::array<void*, kServices> made;
    std::array<Di::IInitializable*, kServices> hooks;
    for (std::size_t i = 0; i < kServices; ++i)
        made[i] = kMakers[i](made.data(), hooks[i]);
    for (std::size_t i = kServices; i-- > 0;)
        hooks[i]->Initialize();
    const std::size_t links = static_cast<Service<kServices - 1>*>(made[kServices - 1])->links;
    for (std::size_t i = kServices; i-- > 0;)
        kDeleters[i](made[i]);
    return links;
}

void BM_BuildContainerOf200Services(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildWithContainer());
}
BENCHMARK(BM_BuildContainerOf200Services)->Unit(benchmark::kMicrosecond);

// The goal: at most twice the hand-wired time.
void BM_ContainerVersusHandWired(benchmark::State& state)
{
    Bench::SideBySide(
        state, 2.0, [] { benchmark::DoNotOptimize(BuildWithContainer()); },
        [] { benchmark::DoNotOptimize(BuildByHand()); });
}
BENCHMARK(BM_ContainerVersusHandWired)->Unit(benchmark::kMicrosecond);

// For scale, no goal: the container beside the least that wiring at run time must do, so that what
// its own records and look-ups cost reads apart from the calls no container can avoid...
void BM_ContainerVersusErasedWiring(benchmark::State& state)
{
    Bench::SideBySide(
        state, 0.0, [] { benchmark::DoNotOptimize(BuildWithContainer()); },
        [] { benchmark::DoNotOptimize(BuildErased()); });
}
BENCHMARK(BM_ContainerVersusErasedWiring)->Unit(benchmark::kMicrosecond);

// ...and what those calls cost beside the graph wired by hand.
void BM_ErasedWiringVersusHandWired(benchmark::State& state)
{
    Bench::SideBySide(
        state, 0.0, [] { benchmark::DoNotOptimize(BuildErased()); },
        [] { benchmark::DoNotOptimize(BuildByHand()); });
}
BENCHMARK(BM_ErasedWiringVersusHandWired)->Unit(benchmark::kMicrosecond);

} // namespace
