#pragma once

#include "core/util/ads/AdType.h"
#include "core/util/ads/AdValueTier.h"

#include <map>
#include <string>

namespace Kestrix::Util::Ads::Mediation
{

// The ad-unit identifier of each advert type and value tier, in type and then tier order.
using AdPlacementMap = std::map<AdType, std::map<AdValueTier, std::string>>;

} // namespace Kestrix::Util::Ads::Mediation
