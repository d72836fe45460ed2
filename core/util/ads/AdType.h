#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Util::Ads::Mediation
{

// The kinds of advert; interstitial and rewarded adverts are the full-screen ones.
enum class AdType
{
    Banner = 0,
    Interstitial = 1,
    Rewarded = 2,
};
KX_ENUM(AdType, "Kestrix.Util.Ads.Mediation.AdType", Banner, Interstitial, Rewarded)

} // namespace Kestrix::Util::Ads::Mediation
