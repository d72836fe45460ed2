#pragma once

namespace Engine
{

// Smooth 2-D gradient noise in [0, 1]: the same point always gives the same value, whole-number
// points give 0.5, and nearby points give nearby values. Used for organic wobble (a butterfly's
// bob), not for chance.
float PerlinNoise(float x, float y);

} // namespace Engine
