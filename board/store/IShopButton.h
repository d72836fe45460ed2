#pragma once

#include "platform/engine/Event.h"

namespace Engine
{
class GameObject;
}

namespace Zoravel::UI
{

// The store button of the heads-up display, as the tutorial hand points at it.
class IShopButton
{
public:
    virtual ~IShopButton() = default;

    virtual Engine::GameObject& gameObject() = 0;
    // Raised in the frame after the button's transform moved.
    virtual Engine::Sink<> OnPositionChanged() = 0;
};

} // namespace Zoravel::UI
