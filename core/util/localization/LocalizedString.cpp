/*
 * Asks for the current language at every call, so a language change shows at the next one. An
 * entry that is present but empty is returned as it is, without falling back to English.
 */
#include "core/util/localization/LocalizedString.h"

#include "core/util/localization/LocalizedTextProvider.h"

namespace Kestrix::Localization
{

std::string LocalizedString::GetLocalized() const
{
    if (const auto found = texts.find(LocalizedTextProvider::CurrentLanguage()); found != texts.end())
        return found->second;
    if (const auto english = texts.find(Language::en); english != texts.end())
        return english->second;
    return {};
}

} // namespace Kestrix::Localization
