#pragma once

#include "core/util/ads/IInterstitialController.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <string>

namespace Kestrix::StandIns
{

// The world scene's interstitials until their rules land: none is ever loaded, so each break
// says so and goes on at once.
class InterstitialControllerStandIn final : public Util::Ads::IInterstitialController
{
public:
    void InsertInterstitialIfNecessary(Util::Ads::AdPlacementType placement,
                                       std::function<void()> onComplete) override
    {
        Engine::Debug::Log(Engine::Format("No interstitial loaded for {0}",
                                          std::string(Engine::EnumName(placement).value_or("?"))));
        if (onComplete)
            onComplete();
    }
};

} // namespace Kestrix::StandIns
