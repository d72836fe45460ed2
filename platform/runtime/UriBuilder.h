#pragma once

#include "platform/runtime/Uri.h"

#include <optional>
#include <string>

namespace Engine
{

// Puts an absolute URI together from its parts: scheme "://" host, the path (a "/" in front when
// it has none) and "?" with the query when there is one. The parts go in as they are; only what
// a URI can never hold (blanks, control and non-ASCII bytes, the characters "<>\"\\^`{|}" and a
// "%" that starts no escape) is percent-encoded, so separators inside a part stay separators.
struct UriBuilder
{
    std::string scheme;
    std::string host;
    std::string path;
    // Without its leading "?".
    std::string query;

    std::string ToString() const;
    // Nullopt when the parts make no absolute URI (no scheme, or a web address without a host).
    std::optional<Uri> ToUri() const { return Uri::TryCreate(ToString()); }
};

} // namespace Engine
