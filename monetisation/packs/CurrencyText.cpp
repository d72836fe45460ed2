/*
 * Turns an amount into whole cents first, so that the digits come from integers alone, then groups
 * them by hand and joins sign, prefix, digits and suffix using the separators chosen for the
 * culture.
 */
#include "monetisation/packs/CurrencyText.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace Kestrix::Packs
{

namespace
{

struct CultureFormat
{
    std::string_view group;
    std::string_view decimal;
    std::string_view prefix;
    std::string_view suffix;
};

CultureFormat FormatOf(Localization::Language culture)
{
    switch (culture)
    {
    case Localization::Language::de:
        return {".", ",", "", "\u00A0€"};
    case Localization::Language::fr:
        return {"\u202F", ",", "", "\u00A0€"};
    case Localization::Language::th:
        return {",", ".", "฿", ""};
    default:
        return {",", ".", "$", ""};
    }
}

} // namespace

std::string CurrencyText(double amount, Localization::Language culture)
{
    const CultureFormat format = FormatOf(culture);
    // Cents rounded half away from zero, as currency amounts are.
    const auto cents = static_cast<std::int64_t>(std::llround(std::fabs(amount) * 100.0));
    const std::string whole = std::to_string(cents / 100);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i)
    {
        // A separator goes in wherever the digits still to come are a multiple of three: "1234"
        // gets one at i = 1, while i > 0 keeps "123" from starting with one.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += format.group;
        grouped += whole[i];
    }
    const std::int64_t fraction = cents % 100;
    // The sign looks at the rounded cents, so -0.004 gives no "-0.00".
    std::string text = amount < 0 && cents != 0 ? "-" : "";
    text += format.prefix;
    text += grouped;
    text += format.decimal;
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    text += format.suffix;
    return text;
}

} // namespace Kestrix::Packs
