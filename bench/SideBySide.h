#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

// Times our code and its peer on the same work in turns, inside one benchmark, and reports the
// time of one run of each side and their ratio (ours over the peer's) as counters and in the
// label, so that a goal such as "at most half the peer's time" reads straight off the output:
//
//   BM_Write   ...   ours_us=4.1 peer_us=13.0 ratio=0.32   ratio 0.32 (goal <= 0.33)
//
// A goal of 0 sets none (a peer shown for scale).
// Taking turns gives both sides the same machine state (clock speed, caches, other load).
namespace Bench
{

template <class Ours, class Peer>
void SideBySide(benchmark::State& state, double goal, Ours&& ours, Peer&& peer)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration peerTime{};
    for (auto _ : state)
    {
        const Clock::time_point start = Clock::now();
        ours();
        const Clock::time_point middle = Clock::now();
        peer();
        oursTime += middle - start;
        peerTime += Clock::now() - middle;
    }
    const double runs = static_cast<double>(state.iterations());
    const double oursUs = std::chrono::duration<double, std::micro>(oursTime).count() / runs;
    const double peerUs = std::chrono::duration<double, std::micro>(peerTime).count() / runs;
    const double ratio = peerUs > 0 ? oursUs / peerUs : 0;
    state.counters["ours_us"] = oursUs;
    state.counters["peer_us"] = peerUs;
    state.counters["ratio"] = ratio;
    char label[64];
    if (goal > 0)
        std::snprintf(label, sizeof label, "ratio %.2f (goal <= %.2f)", ratio, goal);
    else
        std::snprintf(label, sizeof label, "ratio %.2f (no goal)", ratio);
    state.SetLabel(label);
}

} // namespace Bench
