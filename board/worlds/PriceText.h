#pragma once

#include <string>
#include <string_view>

namespace Zoravel::Views
{

// An amount written in the form of a store's price text: its currency sign and the sign's
// place, its decimal mark and number of decimals, and its digit grouping. "$1.99" gives "$3.98"
// for 3.98, "1,99 €" gives "3,98 €", "¥1,000" gives "¥2,000". A sample without digits gives the
// amount with two decimals.
std::string FormatLikePrice(double amount, std::string_view sample);

} // namespace Zoravel::Views
