#pragma once

#include "platform/runtime/Enum.h"

namespace Zoravel::Views
{

// What the animal browser's one button does (AnimalBrowserView::ButtonState); the buy button on it
// takes the same value as its State.
enum class ButtonState
{
    Remove = 0,
    Apply = 1,
    Buy = 2,
    Disabled = 3,
    Locked = 4, // freezes the buy button as it is
};
KX_ENUM(ButtonState, "Zoravel.Views.AnimalBrowserView+ButtonState", Remove, Apply, Buy, Disabled, Locked)

} // namespace Zoravel::Views
