#pragma once

#include <string>
#include <string_view>

namespace Kestrix::DynamicLinks
{

// A received link as the log may show it: the value of each "token" query parameter (an external
// survey's return token, which proves a paid answer) is replaced by its length.
std::string LinkForLog(std::string_view link);

} // namespace Kestrix::DynamicLinks
