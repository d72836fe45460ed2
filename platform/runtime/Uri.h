#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

// An absolute URI: scheme ":" then, for hierarchical ones, "//" authority, a path, an optional
// "?" query and an optional "#" fragment. Texts with blanks or control characters, without a
// scheme, or web addresses without a host are refused.
class Uri
{
public:
    static std::optional<Uri> TryCreate(std::string_view text);

    const std::string& OriginalString() const { return text_; }
    const std::string& Scheme() const { return scheme_; } // lower case
    const std::string& Host() const { return host_; }
    // "/" for a hierarchical URI without a path.
    const std::string& AbsolutePath() const { return path_; }
    // With its leading "?", or empty.
    const std::string& Query() const { return query_; }
    // With its leading "#", or empty.
    const std::string& Fragment() const { return fragment_; }

    // The query's name-value pairs, percent-decoded ("+" is a blank), in order.
    std::vector<std::pair<std::string, std::string>> QueryParameters() const;
    // The first value of the named parameter, or empty text.
    std::string QueryParameter(std::string_view name) const;
    // The query without the pieces of the named parameter; empty when nothing is left.
    std::string QueryWithout(std::string_view name) const;

    static std::string PercentDecode(std::string_view text, bool plusIsBlank);

private:
    Uri() = default;

    std::string text_;
    std::string scheme_;
    std::string host_;
    std::string path_;
    std::string query_;
    std::string fragment_;
};

} // namespace Engine
