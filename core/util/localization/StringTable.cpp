/*
 * Turns the text of a table into a map in one pass: Parse cuts off one line at a time and splits
 * it, and Unescape cleans the text part while the token stays as written.
 */
#include "core/util/localization/StringTable.h"

namespace Kestrix::Localization
{

namespace
{

std::string Unescape(std::string_view raw)
{
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
    {
        const char c = raw[i];
        if (c == '"')
            continue;
        // The bounds check keeps a backslash at the very end as it is. In a\\n the first backslash
        // is followed by another and is copied; the second one and the n become the line break.
        if (c == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n')
        {
            text.push_back('\n');
            ++i;
            continue;
        }
        text.push_back(c);
    }
    return text;
}

} // namespace

StringTable::Map StringTable::Parse(std::string_view text)
{
    Map table;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Tables saved on Windows end their lines with "\r\n"; the "\r" is not part of the text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.starts_with('#'))
            continue;
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos || comma == 0)
            continue;
        // emplace leaves an existing key untouched, which is what makes the first of two equal
        // tokens win.
        table.emplace(std::string(line.substr(0, comma)), Unescape(line.substr(comma + 1)));
    }
    return table;
}

} // namespace Kestrix::Localization
