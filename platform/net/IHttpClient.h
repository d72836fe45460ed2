#pragma once

#include "platform/async/Task.h"
#include "platform/net/HttpRequest.h"

#include <string>
#include <utility>
#include <vector>

namespace Net
{

// Web requests of the game. Send starts the exchange at once; the task completes on the main
// thread with the response, which may be no answer: a failed exchange is a result, never an
// exception.
class IHttpClient
{
public:
    virtual ~IHttpClient() = default;

    [[nodiscard]] virtual Async::Task<HttpResponse> Send(HttpRequest request) = 0;

    [[nodiscard]] Async::Task<HttpResponse> Get(std::string url)
    {
        HttpRequest request;
        request.url = std::move(url);
        return Send(std::move(request));
    }
    [[nodiscard]] Async::Task<HttpResponse> Post(std::string url, std::string body,
                                                 std::vector<HttpHeader> headers = {})
    {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = std::move(url);
        request.body = std::move(body);
        request.headers = std::move(headers);
        return Send(std::move(request));
    }
};

} // namespace Net
