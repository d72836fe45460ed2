#pragma once

#include "platform/engine/Behaviour.h"

namespace Engine::UI
{

// Clips its children, in drawing and in raycasts, to its object's rectangle (a scroll view's
// viewport). The object's own graphic is drawn unless showMaskGraphic is off; it still catches
// raycasts either way.
class Mask final : public Behaviour
{
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

private:
    bool showMaskGraphic_ = true;
};

} // namespace Engine::UI
