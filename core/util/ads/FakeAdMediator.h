#pragma once

#include "core/util/ads/IAdMediator.h"

namespace Kestrix::Util::Ads::Mediation
{

// An ad mediator for tests of the services that ask it: it answers what it is told and counts
// the aborts.
class FakeAdMediator final : public IAdMediator
{
public:
    bool AdAvailable(AdType type) const override { return type == AdType::Banner ? bannerAvailable : available; }
    bool AppLifecycleEventLikelyFromAd() const override { return fromAd; }
    bool IsPredictedSpender() const override { return predictedSpender; }
    void AbortVideo() override { ++aborts; }

    bool available = false;
    bool bannerAvailable = false;
    bool fromAd = false;
    bool predictedSpender = false;
    int aborts = 0;
};

} // namespace Kestrix::Util::Ads::Mediation
