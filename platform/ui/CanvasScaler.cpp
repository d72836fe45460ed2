/*
 * Turns a screen size into one scale factor, either the fixed one or a ratio of screen to
 * reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI
{

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const
{
    // Zero sizes would divide by zero or reach log2(0), so they take the fixed factor too.
    if (scaleMode_ == ScaleMode::ConstantPixelSize || referenceResolution_.x <= 0.0f ||
        referenceResolution_.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
    const float byWidth = screenSize.x / referenceResolution_.x;
    const float byHeight = screenSize.y / referenceResolution_.y;
    switch (matchMode_)
    {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // For 1600x600 against 800x600 the ratios are 2 and 1; a match of 0.5 gives 2^0.5, about 1.41.
    const float match = std::clamp(match_, 0.0f, 1.0f);
    const float logScale = std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * match;
    return std::exp2(logScale);
}

} // namespace Engine::UI
