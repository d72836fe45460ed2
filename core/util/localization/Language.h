#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Localization
{

// The languages of the text tables. The names are the table names and the language codes other
// features use (the feed path, a survey's target language); `Auto` stands for "auto", a name the
// language cannot spell.
enum class Language
{
    Auto = 0,
    en = 1,
    de = 2,
    fr = 3,
    th = 4,
};

constexpr auto KxDescribeEnum(Language)
{
    return ::Engine::MakeEnumDescription<Language>(
        "Kestrix.Localization.Language",
        {Language::Auto, Language::en, Language::de, Language::fr, Language::th}, "auto, en, de, fr, th");
}

} // namespace Kestrix::Localization
