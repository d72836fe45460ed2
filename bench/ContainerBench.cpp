// Building a container of 200 services, side by side with the same graph wired by hand: each
// service one heap object made with references to its dependencies, then initialised, as a
// composition root without a container would do it.
#include "SideBySide.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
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

} // namespace
