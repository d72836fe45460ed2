#pragma once

#include "core/settings/RemoteConfigTimespanKVPData.h"

#include <string>

namespace Zoravel::Data
{

// The ad-pass banner offer, from the remote key AdPassBannerOfferDetails.
class AdPassBannerOfferData final : public RemoteConfigTimespanKVPData
{
public:
    explicit AdPassBannerOfferData(std::string_view defaultText)
        : RemoteConfigTimespanKVPData("AdPassBannerOfferDetails", defaultText)
    {
    }

    void Update(const Kestrix::Util::IServerSettings& settings) override;

    // Rewarded adverts the player must have watched before the banner shows.
    std::int32_t RewViewsToUnlock() const { return GetCachedValue<std::int32_t>("rew"); }
    // The text in which the displayed view's name must occur for the banner to show.
    std::string ActiveViewList() const { return GetCachedValue<std::string>("activeviews"); }
};

} // namespace Zoravel::Data
