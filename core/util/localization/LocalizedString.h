#pragma once

#include "core/util/localization/Language.h"

#include <map>
#include <string>

namespace Kestrix::Localization
{

// Texts per language inside a remote record (promotions).
class LocalizedString
{
public:
    std::map<Language, std::string> texts;

    // The text of the current language, else the English one, else the empty text.
    std::string GetLocalized() const;
};

} // namespace Kestrix::Localization
