/*
 * Filters stored links by status first, then by whether the URL parses, then by the parameter's
 * value, keeping list order and each link's original index.
 */
#include "core/dynamiclinks/StoredLinks.h"

#include "platform/runtime/Uri.h"

#include <algorithm>
#include <cctype>

namespace Kestrix::DynamicLinks
{

std::vector<PendingLink> PendingLinksWith(const std::vector<DynamicLinkData>& links, std::string_view name)
{
    std::vector<PendingLink> pending;
    for (std::size_t i = 0; i < links.size(); ++i)
    {
        if (links[i].status != LinkStatus::New)
            continue;
        const std::optional<Engine::Uri> uri = Engine::Uri::TryCreate(links[i].url);
        if (!uri)
            continue;
        std::string value = uri->QueryParameter(name);
        // An empty value satisfies all_of too, so it is skipped like "%20%20".
        if (std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
            continue;
        pending.push_back({i, std::move(value)});
    }
    return pending;
}

} // namespace Kestrix::DynamicLinks
