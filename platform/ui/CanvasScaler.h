#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"

namespace Engine::UI
{

// Sets its canvas's scale factor from the screen size, so a layout made for one resolution fits
// others.
class CanvasScaler final : public Behaviour
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize,
    };

    enum class ScreenMatchMode
    {
        // Blends the width and height ratios (in log space) by matchWidthOrHeight.
        MatchWidthOrHeight,
        // The smaller ratio: the whole reference area stays visible.
        Expand,
        // The larger ratio: the reference area fills the screen.
        Shrink,
    };

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match; }

    float ScaleFactorFor(Vector2 screenSize) const;

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
};

} // namespace Engine::UI
