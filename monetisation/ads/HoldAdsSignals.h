#pragma once

#include "core/util/ads/AdPlacementType.h"

#include <functional>

namespace Kestrix::Util::Ads
{

// HoldAdsCommand::PromptSignal: an interstitial is due at a break and the hold-ads deal is
// offered instead; OnAdComplete is the break's continuation (may be empty).
struct HoldAdsPromptSignal
{
    AdPlacementType PlacementType = AdPlacementType::None;
    std::function<void()> OnAdComplete;
};

// HoldAdsCommand::WatchAdSignal: the player accepted the deal.
struct HoldAdsWatchAdSignal
{
};

} // namespace Kestrix::Util::Ads
