/*
 * Estimates text size by counting characters and lines, after removing known tags if asked. IsTag
 * recognises a tag and reports its end, StripRichText skips to that end, and Measure counts what
 * is left.
 */
#include "platform/ui/TextMetrics.h"

#include <algorithm>
#include <array>

namespace Engine::UI::TextMetrics
{
namespace
{

// Reduces both "<color=red>" and "</color>" to "color" before the lookup. Unknown names such as
// "<2>" and a '<' with no closing '>' remain text.
bool IsTag(std::string_view text, std::size_t open, std::size_t& close)
{
    close = text.find('>', open);
    if (close == std::string_view::npos)
        return false;
    std::string_view name = text.substr(open + 1, close - open - 1);
    if (!name.empty() && name.front() == '/')
        name.remove_prefix(1);
    name = name.substr(0, name.find('='));
    constexpr std::array<std::string_view, 5> tags{"b", "i", "color", "size", "material"};
    return std::find(tags.begin(), tags.end(), name) != tags.end();
}

} // namespace

std::string StripRichText(std::string_view text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        std::size_t close = 0;
        if (text[i] == '<' && IsTag(text, i, close))
        {
            // Lands on the '>', and the loop's increment then steps past it.
            i = close;
            continue;
        }
        plain.push_back(text[i]);
    }
    return plain;
}

Vector2 Measure(std::string_view text, float fontSize, float lineSpacing, bool richText)
{
    const std::string plain = richText ? StripRichText(text) : std::string(text);
    if (plain.empty())
        return {0.0f, 0.0f};
    // Newlines separate lines, so text without one is a single line and a trailing one adds an
    // empty line.
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (unsigned char c : plain)
    {
        if (c == '\n')
        {
            ++lines;
            longest = std::max(longest, current);
            current = 0;
        }
        else if ((c & 0xC0) != 0x80) // one per UTF-8 code point
        {
            ++current;
        }
    }
    // The last line has no newline to record its length.
    longest = std::max(longest, current);
    // "Hi\nall" at size 20 and spacing 1 gives 3 * 10 = 30 wide and 2 * 23 = 46 high.
    return {static_cast<float>(longest) * fontSize * 0.5f,
            static_cast<float>(lines) * fontSize * 1.15f * lineSpacing};
}

} // namespace Engine::UI::TextMetrics
