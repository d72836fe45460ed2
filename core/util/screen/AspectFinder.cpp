/*
 * Sorts a screen into a shape class by the ratio of its longer to its shorter side.
 */
#include "core/util/screen/AspectFinder.h"

#include "platform/engine/Debug.h"

#include <algorithm>

namespace Kestrix::Util
{

Aspect AspectFinder::GetDeviceAspect(int width, int height)
{
    if (width == 0 || height == 0)
    {
        Engine::Debug::LogWarning("Width or height cannot be zero");
        return Aspect::Unknown;
    }
    // Converted before dividing, as integer division would turn 1920 / 1080 into 1.
    const float longer = static_cast<float>(std::max(width, height));
    const float shorter = static_cast<float>(std::min(width, height));
    const float ratio = longer / shorter;
    if (ratio >= 2.0f)
        return Aspect::Tall;
    // 2048 / 1536 rounds to the same float as 4 / 3 and so still counts as wide.
    if (ratio <= 4.0f / 3.0f)
        return Aspect::Wide;
    return Aspect::Normal;
}

} // namespace Kestrix::Util
