#pragma once

#include "platform/net/IHttpClient.h"

#include <filesystem>
#include <memory>

namespace Net
{

struct HttpClientOptions
{
    // A PEM file of certificates trusted beside the system's (a test server's own authority).
    std::filesystem::path caFile;
    // Requests reach only this machine (127.0.0.0/8, ::1, localhost); any other host is no answer,
    // asked of no resolver and no proxy. For runs that must not leave the machine.
    bool loopbackOnly = false;
};

// The web client on libcurl. One worker thread runs every transfer; answers reach their tasks on
// the main thread. TLS peer and host names are always checked. Only http and https are spoken,
// also after a redirect. Destroying the client ends the transfers still running: their tasks see
// no answer.
class HttpClient final : public IHttpClient
{
public:
    explicit HttpClient(HttpClientOptions options = {});
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient() override;

    // Call on the main thread.
    [[nodiscard]] Async::Task<HttpResponse> Send(HttpRequest request) override;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace Net
