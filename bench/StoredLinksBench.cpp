#include "core/dynamiclinks/StoredLinks.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using Kestrix::DynamicLinks::DynamicLinkData;
using Kestrix::DynamicLinks::LinkStatus;

// A long history of handled links with the new one at the end, as a device that has been opened
// by links for years holds them.
std::vector<DynamicLinkData> History(std::size_t count, LinkStatus handled)
{
    std::vector<DynamicLinkData> links;
    links.reserve(count);
    for (std::size_t i = 0; i + 1 < count; ++i)
        links.push_back({(i % 2 == 0 ? "https://tarnwick.example/invite?referral=R" : "tarnwick://survey?token=") +
                             std::to_string(100000 + i),
                         {},
                         handled});
    links.push_back({"https://tarnwick.example/invite?referral=FRIEND", {}, LinkStatus::New});
    return links;
}

// What one deep link costs the referral screen and the survey controller: each scans the stored
// links for its own parameter.
void BM_ScanAtOneDeepLink(benchmark::State& state, LinkStatus handled)
{
    const std::vector<DynamicLinkData> links = History(static_cast<std::size_t>(state.range(0)), handled);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Kestrix::DynamicLinks::PendingLinksWith(links, "referral"));
        benchmark::DoNotOptimize(Kestrix::DynamicLinks::PendingLinksWith(links, "token"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// The usual history: every earlier link handled.
BENCHMARK_CAPTURE(BM_ScanAtOneDeepLink, Handled, LinkStatus::Processed)->Arg(10000)->Unit(benchmark::kMicrosecond);
// The worst case: none handled, so every link is parsed by both.
BENCHMARK_CAPTURE(BM_ScanAtOneDeepLink, AllNew, LinkStatus::New)->Arg(10000)->Unit(benchmark::kMicrosecond);
