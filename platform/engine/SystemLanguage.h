/*
 * Declares the language values and their conversion to and from text. No explicit numbers are
 * given, so Afrikaans is 0 and Unknown is 43, and that number is the index into the table of
 * names.
 */
#pragma once

#include <optional>
#include <string_view>

namespace Engine
{

// The device's language, named in English as the game's text tables and analytics expect.
enum class SystemLanguage
{
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    // Must stay last: the length of the name table is checked against this value plus one.
    Unknown,
};

std::string_view ToString(SystemLanguage language);
// The match is exact, case included: "english" gives nullopt, while "Unknown" gives Unknown.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

} // namespace Engine
