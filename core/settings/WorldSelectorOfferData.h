#pragma once

#include "core/settings/RemoteConfigTimespanKVPData.h"

namespace Zoravel::Data
{

// The world selector's gem offer, from the remote key WorldSelectorOfferDetails.
class WorldSelectorOfferData final : public RemoteConfigTimespanKVPData
{
public:
    explicit WorldSelectorOfferData(std::string_view defaultText)
        : RemoteConfigTimespanKVPData("WorldSelectorOfferDetails", defaultText)
    {
    }

    void Update(const Kestrix::Util::IServerSettings& settings) override;

    // The least remaining world-unlock gem cost for which the offer is made.
    std::int32_t UnlockCostFloor() const { return GetCachedValue<std::int32_t>("floor"); }
    // The least number of gems of a pack that it offers.
    std::int32_t MtxOfferMinGems() const { return GetCachedValue<std::int32_t>("min"); }
};

} // namespace Zoravel::Data
