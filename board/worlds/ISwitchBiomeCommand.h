#pragma once

#include "core/data/WorldId.h"

#include <functional>

namespace Zoravel::Game
{

// SwitchBiomeCommand as the world selector's cards call it: every switch runs through the new
// world's splash.
class ISwitchBiomeCommand
{
public:
    virtual ~ISwitchBiomeCommand() = default;

    // From inside a world: stamps and writes the departing world first, gives an interstitial its
    // chance after the splash.
    virtual void SwitchBiomeWithInterstitial(WorldId worldId) = 0;
    // From the world chooser: the splash, then the switch.
    virtual void SwitchBiome(WorldId worldId) = 0;
    virtual void AnimateSplash(WorldId worldId, std::function<void()> onComplete) = 0;
};

} // namespace Zoravel::Game
