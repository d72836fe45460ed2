/*
 * Joins scheme, host, path and query into one text, adding the separators itself and running each
 * part through the same byte-wise escaper.
 */
#include "platform/runtime/UriBuilder.h"

#include <cctype>
#include <string_view>

namespace Engine
{
namespace
{

bool IsHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

void AppendEscaped(std::string& out, std::string_view part)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    static constexpr std::string_view Never = "<>\"\\^`{|}";
    for (std::size_t i = 0; i < part.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(part[i]);
        // An escape needs both hex digits within the same part: "%41" stays as it is, while "%4"
        // at the end becomes "%254".
        const bool escapeStarts = c == '%' && i + 2 < part.size() && IsHex(part[i + 1]) && IsHex(part[i + 2]);
        if (c <= 0x20 || c >= 0x7F || Never.find(static_cast<char>(c)) != std::string_view::npos ||
            (c == '%' && !escapeStarts))
        {
            out += '%';
            // The unsigned byte keeps both indexes within 0 to 15; 0xC3 gives "%C3".
            out += Digits[c >> 4];
            out += Digits[c & 0x0F];
        }
        else
            out += static_cast<char>(c);
    }
}

} // namespace

std::string UriBuilder::ToString() const
{
    std::string text;
    AppendEscaped(text, scheme);
    text += "://";
    AppendEscaped(text, host);
    // An empty path still gives "/", so a query follows the host as "/?".
    if (path.empty() || path.front() != '/')
        text += '/';
    AppendEscaped(text, path);
    if (!query.empty())
    {
        text += '?';
        AppendEscaped(text, query);
    }
    return text;
}

} // namespace Engine
