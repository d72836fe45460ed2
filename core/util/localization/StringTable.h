#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Kestrix::Localization
{

// One language's text table, read from its text resource line by line:
// - a line that begins with "#" is a comment;
// - a line without a comma, or whose first character is the comma, is skipped;
// - otherwise the token is everything before the first comma (untrimmed) and the text everything
//   after it, with every double quote removed and every backslash-n turned into a line break.
// A table holds each token once; a later line with the same token is ignored.
struct StringTable
{
    using Map = std::map<std::string, std::string, std::less<>>;

    static Map Parse(std::string_view text);
};

} // namespace Kestrix::Localization
