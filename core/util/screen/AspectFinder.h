#pragma once

#include "core/util/screen/Aspect.h"

namespace Kestrix::Util
{

struct AspectFinder
{
    // Tall from 2:1, wide up to 4:3, whichever way round the screen is held; Unknown (with a
    // warning) when a side is zero.
    static Aspect GetDeviceAspect(int width, int height);
};

} // namespace Kestrix::Util
