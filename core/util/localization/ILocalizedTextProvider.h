#pragma once

#include "core/util/localization/Language.h"

#include <map>
#include <string>
#include <string_view>

namespace Kestrix::Localization
{

// The texts of the current language, looked up by token.
class ILocalizedTextProvider
{
public:
    virtual ~ILocalizedTextProvider() = default;

    // The loaded table, token to text.
    virtual const std::map<std::string, std::string, std::less<>>& LocalStrings() const = 0;
    // The language the device's system language maps to, whatever the override says.
    virtual Language DetectLanguage() const = 0;
    // The token's text, or the token between two "$" when the table lacks it.
    virtual std::string GetLocalString(std::string_view stringKey) const = 0;
};

} // namespace Kestrix::Localization
