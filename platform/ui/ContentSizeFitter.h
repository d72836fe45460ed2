#pragma once

#include "platform/engine/Behaviour.h"

namespace Engine::UI
{

// Sizes its own rectangle to what its layout elements ask for (a scroll view's content growing
// with its rows). Applied with the layouts, before the object's own layout group.
class ContentSizeFitter final : public Behaviour
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize,
    };

    FitMode horizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode) { horizontal_ = mode; }
    FitMode verticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode) { vertical_ = mode; }

    void Fit();

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

} // namespace Engine::UI
