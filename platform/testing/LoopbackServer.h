#pragma once

#include "platform/net/HttpRequest.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Testing
{

// How a scripted route answers: ScriptedReply(404), ScriptedReply(200, "body").Delayed(2.0).
struct ScriptedReply
{
    ScriptedReply(int status_ = 200, std::string body_ = {}) : status(status_), body(std::move(body_)) {}
    ScriptedReply& WithHeader(std::string name, std::string value)
    {
        headers.push_back({std::move(name), std::move(value)});
        return *this;
    }
    ScriptedReply& Delayed(double seconds)
    {
        delaySeconds = seconds;
        return *this;
    }
    ScriptedReply& Dropped()
    {
        dropConnection = true;
        return *this;
    }

    int status = 200;
    std::vector<Net::HttpHeader> headers;
    std::string body;
    std::string contentType = "text/plain";
    // Seconds the server waits before it answers; a server that stops cuts the wait short.
    double delaySeconds = 0.0;
    // Sends the status and the headers, then closes the connection instead of the body.
    bool dropConnection = false;
};

// A request as the server received it.
struct RecordedRequest
{
    std::string method;
    std::string path;
    std::vector<Net::HttpHeader> headers;
    std::string body;

    // The first header of that name, in any case; empty when there is none.
    std::string Header(std::string_view name) const;
};

// A web server for tests on 127.0.0.1 and a free port, on its own threads: scripted routes by
// method and path (any other answers 404), every request recorded. The HTTPS variant makes a
// certificate authority and a certificate for 127.0.0.1 when it starts (nothing is read from
// disk) and writes the authority's certificate to a PEM file for the client to trust. Nothing
// leaves the machine.
class LoopbackServer
{
public:
    static std::unique_ptr<LoopbackServer> Http();
    // folder: where the authority's PEM file goes.
    static std::unique_ptr<LoopbackServer> Https(const std::filesystem::path& folder);
    ~LoopbackServer();

    // The answer to one request, made on the server's thread.
    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;

    // Sets (or replaces) the answer of a method ("GET", "POST") and a path ("/feed.json").
    void Route(std::string method, std::string path, ScriptedReply reply);
    // The same, with an answer that depends on the request (its headers, its body).
    void Route(std::string method, std::string path, Responder responder);
    // "http://127.0.0.1:<port>" (or https) followed by the path.
    std::string Url(std::string_view path) const;
    int port() const;
    // The authority's certificate of the HTTPS variant; empty for plain HTTP.
    const std::filesystem::path& caFile() const;
    // Every request so far, oldest first.
    std::vector<RecordedRequest> Requests() const;

private:
    struct State;
    explicit LoopbackServer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace Engine::Testing
