/*
 * Converts languages to their English names and back through one table indexed by the enumerator's
 * number, so both directions agree on the spelling.
 */
#include "platform/engine/SystemLanguage.h"

#include <array>

namespace Engine
{
namespace
{

constexpr std::array<std::string_view, 44> names = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};

// Only the length is checked here, so a name added or moved in the table must be added or moved at
// the same place in the enumeration.
static_assert(names.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

} // namespace

std::string_view ToString(SystemLanguage language)
{
    const auto index = static_cast<std::size_t>(language);
    // A value cast from an unlisted number, such as 44, gets the text of the last entry instead of
    // reading past the table.
    return index < names.size() ? names[index] : "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

} // namespace Engine
