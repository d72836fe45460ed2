/*
 * Splits an absolute URI into its parts and answers questions about its query. TryCreate checks
 * the characters and the scheme, then cuts off fragment, query and authority in that order; what
 * is left is the path. The parts keep their original spelling, apart from the lower-cased scheme,
 * and percent escapes are decoded only when parameters are read or names compared. Text that does
 * not qualify gives an empty optional, not an exception.
 */
#include "platform/runtime/Uri.h"

#include "platform/runtime/Hex.h"

#include <cctype>

namespace Engine
{
namespace
{

// The first character must be a letter; digits and + - . are allowed after it. The cast matters
// because the cctype functions are undefined for negative char values.
bool IsSchemeChar(char c, bool first)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u))
        return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

// Expects an empty query or one that starts with "?". The pieces are views into the caller's
// string and must not outlive it.
std::vector<std::string_view> QueryPieces(std::string_view query)
{
    std::vector<std::string_view> pieces;
    if (query.empty())
        return pieces;
    query.remove_prefix(1); // the "?"
    std::size_t start = 0;
    // With <= a trailing "&" still yields an empty last piece: "?a&" gives "a" and "". Callers
    // skip empty pieces.
    while (start <= query.size())
    {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        pieces.push_back(query.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string PieceName(std::string_view piece)
{
    // Without "=" find returns npos and the whole piece is the name. It is decoded so that tok%65n
    // matches token.
    return Uri::PercentDecode(piece.substr(0, piece.find('=')), true);
}

} // namespace

std::optional<Uri> Uri::TryCreate(std::string_view text)
{
    // Compared as unsigned, bytes from 0x80 up pass, so UTF-8 text is not taken for control
    // characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return std::nullopt;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    for (std::size_t i = 0; i < colon; ++i)
        if (!IsSchemeChar(text[i], i == 0))
            return std::nullopt;

    Uri uri;
    uri.text_ = std::string(text);
    for (std::size_t i = 0; i < colon; ++i)
        uri.scheme_ += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    std::string_view rest = text.substr(colon + 1);

    // The fragment goes first because it may contain "?": in "a:b#c?d" the fragment is "#c?d" and
    // there is no query.
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos)
    {
        uri.fragment_ = std::string(rest.substr(hash));
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos)
    {
        uri.query_ = std::string(rest.substr(question));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//"))
    {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        // User info has to go before the port is looked for, since it may contain a colon of its
        // own. It survives only in text_.
        if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
            authority.remove_prefix(at + 1);
        const std::size_t portColon = authority.rfind(':');
        // A "]" after the last colon means that the colon belongs to a bracketed IPv6 host and
        // does not start a port.
        if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos)
        {
            for (char c : authority.substr(portColon + 1))
                if (!std::isdigit(static_cast<unsigned char>(c)))
                    return std::nullopt;
            authority = authority.substr(0, portColon);
        }
        uri.host_ = std::string(authority);
        // Other schemes may leave the host empty, as file URIs with three slashes do.
        if (uri.host_.empty() && (uri.scheme_ == "http" || uri.scheme_ == "https"))
            return std::nullopt;
        uri.path_ = rest.empty() ? std::string("/") : std::string(rest);
    }
    else
    {
        // Without "//" the remainder is the path as it stands. A scheme followed by nothing, or by
        // a fragment alone, is refused, but a query alone is enough.
        if (rest.empty() && uri.query_.empty())
            return std::nullopt;
        uri.path_ = std::string(rest);
    }
    return uri;
}

std::string Uri::PercentDecode(std::string_view text, bool plusIsBlank)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // Both digits must lie inside the text. A cut-off or non-hex escape falls through and is
        // copied literally.
        if (c == '%' && i + 2 < text.size())
        {
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0)
            {
                // %65 gives 6 * 16 + 5 = 101, the letter e. The continue below keeps a decoded "+"
                // from turning into a blank.
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += plusIsBlank && c == '+' ? ' ' : c;
    }
    return decoded;
}

std::vector<std::pair<std::string, std::string>> Uri::QueryParameters() const
{
    std::vector<std::pair<std::string, std::string>> parameters;
    // Splitting comes before decoding, so an escaped "&" or "=" stays part of its name or value.
    for (std::string_view piece : QueryPieces(query_))
    {
        if (piece.empty())
            continue;
        // Only the first "=" separates: "a=b=c" has the value "b=c".
        const std::size_t equals = piece.find('=');
        parameters.emplace_back(
            PercentDecode(piece.substr(0, equals), true),
            equals == std::string_view::npos ? std::string() : PercentDecode(piece.substr(equals + 1), true));
    }
    return parameters;
}

std::string Uri::QueryParameter(std::string_view name) const
{
    for (auto& [key, value] : QueryParameters())
        if (key == name)
            return value;
    // A missing name and a parameter with an empty value give the same answer.
    return {};
}

std::string Uri::QueryWithout(std::string_view name) const
{
    std::string kept;
    for (std::string_view piece : QueryPieces(query_))
    {
        if (piece.empty() || PieceName(piece) == name)
            continue;
        // The first piece kept gets the "?", whichever position it had, and pieces are copied
        // without decoding.
        kept += kept.empty() ? '?' : '&';
        kept += piece;
    }
    return kept;
}

} // namespace Engine
