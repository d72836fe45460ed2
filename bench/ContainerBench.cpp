#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"

#include <benchmark/benchmark.h>

#include <cstddef>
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
// initialised), as a scene load does.
void BM_BuildContainerOf200Services(benchmark::State& state)
{
    for (auto _ : state)
    {
        Di::Container container;
        BindAll(container, std::make_index_sequence<kServices>{});
        container.Start();
        benchmark::DoNotOptimize(&container.Resolve<Service<kServices - 1>>());
    }
}
BENCHMARK(BM_BuildContainerOf200Services)->Unit(benchmark::kMicrosecond);

} // namespace
