/*
 * Run-time helpers behind the templates of the header: EnumParse calls EqualsIgnoreCase and
 * ParseEnumInteger, and EnumToString falls back on EnumIntegerText.
 */
#include "platform/runtime/Enum.h"

#include "platform/runtime/Invariant.h"

namespace Engine::Detail
{

// Leaves value untouched on failure, so the caller must look at the result first.
bool ParseEnumInteger(std::string_view text, std::int64_t& value)
{
    const auto parsed = Invariant::TryParseInt64(text);
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

std::string EnumIntegerText(std::int64_t value)
{
    return std::to_string(value);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // Equal lengths also keep b[i] within bounds below.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i];
        char y = b[i];
        // Folds only the letters A to Z; other bytes must match exactly.
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace Engine::Detail
