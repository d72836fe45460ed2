#pragma once

#include "core/data/DynamicLinkData.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrix::DynamicLinks
{

// A stored link still to be handled that carries a query parameter: its place in the list and the
// parameter's value.
struct PendingLink
{
    std::size_t index = 0;
    std::string value;
};

// The links of the list, oldest first, whose status is New and whose query parameter `name` has
// something other than blanks. Links already handled are passed over without being parsed, so a
// long history costs little at each deep link.
std::vector<PendingLink> PendingLinksWith(const std::vector<DynamicLinkData>& links, std::string_view name);

} // namespace Kestrix::DynamicLinks
