#pragma once

#include "core/util/localization/Language.h"

#include <string>

namespace Kestrix::Packs
{

// An amount of money as the culture of the device's language writes a currency amount, with two
// decimals: "$1,234.50" (English, and any language without a text table), "1.234,50 €" (German),
// "1 234,50 €" (French), "฿1,234.50" (Thai).
std::string CurrencyText(double amount, Localization::Language culture);

} // namespace Kestrix::Packs
