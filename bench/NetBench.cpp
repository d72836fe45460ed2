#include "platform/net/HttpClient.h"
#include "platform/testing/Harness.h"
#include "platform/testing/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// A GET to a loopback server and back on the main thread, the frames stepped until the answer is
// in: the client's own cost plus the local round trip.
void RoundTrip(benchmark::State& state, std::size_t bodyBytes)
{
    Engine::Testing::Harness harness;
    auto server = Engine::Testing::LoopbackServer::Http();
    server->Route("GET", "/body", Engine::Testing::ScriptedReply(200, std::string(bodyBytes, 'x')));
    Net::HttpClientOptions options;
    options.loopbackOnly = true;
    Net::HttpClient client(options);
    const std::string url = server->Url("/body");
    for (auto _ : state)
    {
        const Async::Task<Net::HttpResponse> answer = client.Get(url);
        while (!answer.IsCompleted())
            harness.Step();
        if (answer.Result().body.size() != bodyBytes)
            state.SkipWithError("the body did not come back whole");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bodyBytes));
}

} // namespace

static void BM_HttpRoundTripSmall(benchmark::State& state)
{
    RoundTrip(state, 64);
}
BENCHMARK(BM_HttpRoundTripSmall)->Unit(benchmark::kMicrosecond);

static void BM_HttpRoundTrip1MiB(benchmark::State& state)
{
    RoundTrip(state, 1u << 20);
}
BENCHMARK(BM_HttpRoundTrip1MiB)->Unit(benchmark::kMicrosecond);
