#pragma once

#include "platform/runtime/Enum.h"

namespace Kestrix::Util::Ads::Mediation
{

// The state of one ad unit.
enum class AdPlacementState
{
    None = 0,            // idle; the unit has asked the mediator for a load slot
    ScheduledReload = 1, // a load failed; a reload is due after a back-off counted in ticks
    Preloading = 2,      // a load was sent to the ad network
    PreloadFailed = 3,   // a failure arrived while preloading (passes at once to the next state)
    GeneralFailure = 4,  // a failure arrived in any other state (the same)
    Loaded = 5,          // an advert is ready to show, or on screen
    Completed = 6,       // the advert was watched to its reward, or closed
    Destroyed = 7,       // the unit is dead and ignores ticks
};
KX_ENUM(AdPlacementState, "Kestrix.Util.Ads.Mediation.AdPlacementState", None, ScheduledReload, Preloading,
        PreloadFailed, GeneralFailure, Loaded, Completed, Destroyed)

} // namespace Kestrix::Util::Ads::Mediation
