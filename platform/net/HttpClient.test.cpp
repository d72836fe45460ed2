/*
 * Exercises the client end to end over real sockets against servers on this machine. Each test
 * scripts the replies for some routes, sends requests through an HttpClient and uses Await to step
 * the harness until the task completes. The checks then look at the response and, where it
 * matters, at the requests the server recorded. Failures are expected as unanswered responses, not
 * as exceptions.
 */
#include "platform/net/HttpClient.h"

#include "platform/testing/Harness.h"
#include "platform/testing/LoopbackServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Net
{
namespace
{

using Engine::Testing::LoopbackServer;
using Engine::Testing::ScriptedReply;
using ::testing::HasSubstr;
using Clock = std::chrono::steady_clock;

// The client against a loopback server: answers arrive in real time, so frames are stepped with
// short sleeps until the task completes.
class HttpClientTest : public ::testing::Test
{
protected:
    HttpResponse Await(const Async::Task<HttpResponse>& task, double seconds = 10.0)
    {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!task.IsCompleted() && Clock::now() < end)
        {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(task.IsCompleted()) << "no result in time";
        // Result is read only from a completed task. After a timeout the empty response lets the
        // test go on to fail its checks.
        return task.IsCompleted() ? task.Result() : HttpResponse{};
    }

    Engine::Testing::Harness harness;
};

TEST_F(HttpClientTest, StatusesBodiesAndHeadersComeBackAsTheServerSentThem)
{
    auto server = LoopbackServer::Http();
    struct Case
    {
        const char* path;
        int status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/ok", 200, "hello"},
        {"/empty", 204, ""},
        {"/missing", 404, "not here"},
        {"/broken", 500, "{\"error\":\"REFERRAL_ERROR_GENERIC\"}"},
        {"/binary", 200, std::string("\0\x01\xff", 3)},
    };
    for (const Case& c : cases)
        server->Route("GET", c.path, ScriptedReply(c.status, c.body).WithHeader("X-Kind", c.path));
    HttpClient client;
    for (const Case& c : cases)
    {
        const HttpResponse response = Await(client.Get(server->Url(c.path)));
        EXPECT_EQ(response.status, c.status) << c.path;
        EXPECT_EQ(response.Text(), c.body) << c.path;
        // Set as X-Kind and asked for in lower case, so this also covers the case-blind lookup.
        EXPECT_EQ(response.Header("x-kind"), c.path) << c.path;
        // 404 and 500 are answers too, only not successful ones; 200 and 204 are the successes
        // here.
        EXPECT_EQ(response.IsSuccess(), c.status < 300) << c.path;
    }
    const HttpResponse unrouted = Await(client.Get(server->Url("/nothing")));
    EXPECT_EQ(unrouted.status, 404);
}

TEST_F(HttpClientTest, APostArrivesExactlyAsSent)
{
    auto server = LoopbackServer::Http();
    server->Route("POST", "/referral/validate", ScriptedReply(200, "{}"));
    HttpClient client;
    const std::string body = R"({"Code":"AB12CD","DeviceIdentifier":"device"})";
    const HttpResponse response = Await(client.Post(
        server->Url("/referral/validate"), body,
        {{"Content-Type", "application/json"}, {"Authorization", "token-value"}}));
    EXPECT_EQ(response.status, 200);
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/referral/validate");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].Header("Authorization"), "token-value");
    // The client lists a bare "Expect:", which makes libcurl leave that header out.
    EXPECT_EQ(requests[0].Header("Expect"), "");
}

TEST_F(HttpClientTest, ATimeoutADroppedConnectionAndAnOversizedBodyAreNoAnswer)
{
    auto server = LoopbackServer::Http();
    server->Route("GET", "/slow", ScriptedReply(200, "late").Delayed(5.0));
    server->Route("GET", "/drop", ScriptedReply(200, "never sent").Dropped());
    server->Route("GET", "/big", ScriptedReply(200, std::string(4096, 'x')));
    HttpClient client;

    HttpRequest slow;
    slow.url = server->Url("/slow");
    slow.timeoutSeconds = 0.2;
    const auto start = Clock::now();
    const HttpResponse timedOut = Await(client.Send(slow));
    // The bound lies between the 0.2 second timeout and the reply's 5 second delay, so only the
    // client's own timeout can meet it.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
    EXPECT_FALSE(timedOut.Answered());
    EXPECT_FALSE(timedOut.error.empty());

    const HttpResponse dropped = Await(client.Get(server->Url("/drop")));
    EXPECT_FALSE(dropped.Answered());
    EXPECT_TRUE(dropped.body.empty());

    HttpRequest big;
    big.url = server->Url("/big");
    // The 4096 byte body exceeds this limit. Whether the announced length or the byte count
    // catches it, Finish words the error the same way.
    big.maxBodyBytes = 1000;
    const HttpResponse tooLarge = Await(client.Send(big));
    EXPECT_FALSE(tooLarge.Answered());
    EXPECT_THAT(tooLarge.error, HasSubstr("longer than 1000 bytes"));
    big.maxBodyBytes = 4096;
    EXPECT_EQ(Await(client.Send(big)).body.size(), 4096u) << "exactly the limit is fine";

    // Nobody listens on a port that was just freed.
    int freed = 0;
    {
        // The inner scope destroys the server, so its port is closed before the request below.
        auto gone = LoopbackServer::Http();
        freed = gone->port();
    }
    const HttpResponse refused = Await(client.Get("http://127.0.0.1:" + std::to_string(freed) + "/"));
    EXPECT_FALSE(refused.Answered());
}

TEST_F(HttpClientTest, TlsAcceptsOnlyATrustedCertificateForTheHostAsked)
{
    auto server = LoopbackServer::Https(harness.dataRoot());
    server->Route("GET", "/feed.json", ScriptedReply(200, "secure"));
    {
        // The same server is tried first without its authority, so the later success can only come
        // from caFile.
        HttpClient untrusting;
        const HttpResponse refused = Await(untrusting.Get(server->Url("/feed.json")));
        EXPECT_FALSE(refused.Answered()) << "an authority the system does not know";
    }
    HttpClientOptions trust;
    trust.caFile = server->caFile();
    HttpClient trusting(trust);
    const HttpResponse accepted = Await(trusting.Get(server->Url("/feed.json")));
    EXPECT_EQ(accepted.status, 200) << accepted.error;
    EXPECT_EQ(accepted.Text(), "secure");
    // The certificate names 127.0.0.1 only.
    const HttpResponse wrongHost =
        Await(trusting.Get("https://localhost:" + std::to_string(server->port()) + "/feed.json"));
    EXPECT_FALSE(wrongHost.Answered());
    // The refused clients end during the TLS handshake, before any request is sent, so the server
    // records just the accepted one.
    EXPECT_EQ(server->Requests().size(), 1u) << "only the trusted exchange reached the handler";
}

TEST_F(HttpClientTest, ALoopbackOnlyClientRefusesEveryOtherHostAlsoAfterARedirect)
{
    auto server = LoopbackServer::Http();
    server->Route("GET", "/here", ScriptedReply(200, "local"));
    // The first hop is local and passes the URL check; it is the socket callback that must stop
    // the second.
    server->Route("GET", "/away", ScriptedReply(302).WithHeader("Location", "http://192.0.2.1/"));
    server->Route("GET", "/moved", ScriptedReply(301).WithHeader("Location", server->Url("/here")));
    HttpClientOptions local;
    local.loopbackOnly = true;
    HttpClient client(local);
    EXPECT_EQ(Await(client.Get(server->Url("/here"))).Text(), "local");
    EXPECT_EQ(Await(client.Get(server->Url("/moved"))).Text(), "local") << "a redirect on this machine";
    // The last URL names this machine but is refused for its scheme, since only http and https are
    // enabled.
    for (const char* url : {"https://www.example.com/", "http://192.0.2.1/", "ftp://127.0.0.1/"})
        EXPECT_FALSE(Await(client.Get(url)).Answered()) << url;
    EXPECT_FALSE(Await(client.Get(server->Url("/away"))).Answered());
}

TEST_F(HttpClientTest, AClientThatGoesEndsItsTransfersWithoutAnAnswer)
{
    auto server = LoopbackServer::Http();
    server->Route("GET", "/slow", ScriptedReply(200, "late").Delayed(30.0));
    auto client = std::make_unique<HttpClient>();
    const Async::Task<HttpResponse> task = client->Get(server->Url("/slow"));
    const auto start = Clock::now();
    // Waits until the server has the request, so the client is destroyed with a transfer in flight
    // and not merely queued.
    while (server->Requests().empty() && Clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    client.reset();
    // The task outlives its client: the worker set the result before the destructor returned, and
    // stepping the harness delivers it.
    const HttpResponse response = Await(task);
    EXPECT_FALSE(response.Answered());
    EXPECT_THAT(response.error, HasSubstr("shut down"));
    // Well under the reply's 30 second delay, which shows that destruction does not wait for the
    // server.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
}

} // namespace
} // namespace Net
