#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Net
{

enum class HttpMethod
{
    Get,
    Post,
};

struct HttpHeader
{
    std::string name;
    std::string value;
    bool operator==(const HttpHeader&) const = default;
};

// One request: a GET or a POST of a body, with its headers and its limits.
struct HttpRequest
{
    static constexpr double DefaultTimeoutSeconds = 30.0;
    static constexpr std::size_t DefaultMaxBodyBytes = 32u << 20;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<HttpHeader> headers;
    std::string body;
    // The whole exchange, connecting included.
    double timeoutSeconds = DefaultTimeoutSeconds;
    // An answer whose body would be longer counts as no answer.
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;
};

// What came back: a status with its headers and body, or no answer at all (status 0: no
// connection, a timeout, a refused certificate, a dropped connection, a body over the limit),
// with the reason in error.
struct HttpResponse
{
    int status = 0;
    std::vector<HttpHeader> headers;
    std::vector<std::uint8_t> body;
    std::string error;

    bool Answered() const { return status != 0; }
    // An answer with a status of 200 to 299.
    bool IsSuccess() const { return status >= 200 && status <= 299; }
    // The first header of that name, in any case; empty when there is none.
    std::string_view Header(std::string_view name) const;
    std::string_view Text() const
    {
        return std::string_view(reinterpret_cast<const char*>(body.data()), body.size());
    }
};

} // namespace Net
