/*
 * Finds a response header by comparing names byte by byte in lower case; the returned view points
 * into the response, so it must not outlive those headers.
 */
#include "platform/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace Net
{

std::string_view HttpResponse::Header(std::string_view name) const
{
    const auto same = [name](const HttpHeader& header)
    {
        return std::ranges::equal(header.name, name, [](unsigned char a, unsigned char b)
                                  { return std::tolower(a) == std::tolower(b); });
    };
    const auto found = std::ranges::find_if(headers, same);
    return found != headers.end() ? std::string_view(found->value) : std::string_view();
}

} // namespace Net
