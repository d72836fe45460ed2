#pragma once

#include "platform/engine/Behaviour.h"

namespace Engine
{

// A moving highlight over its object's graphic, shown while the component is enabled. The window
// sweeps a light band across the graphic once per period; headless only the switch is kept.
class ShineEffect final : public Behaviour
{
public:
    // Seconds of one sweep, and the band's width as a share of the graphic's.
    static constexpr float Period = 1.6f;
    static constexpr float BandWidth = 0.25f;

    // Where the band's middle is at the given real time, from just before the graphic's left edge
    // (0) to just past its right edge (1).
    static float SweepAt(double seconds);
};

} // namespace Engine
