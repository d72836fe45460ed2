#pragma once

#include "platform/engine/Event.h"

namespace Engine
{
class GameObject;
}

namespace Zoravel::UI
{

// The top bar's boost button, as the boost tutorial and its hand point at it.
class IDoubleCurrencyButton
{
public:
    virtual ~IDoubleCurrencyButton() = default;

    virtual Engine::GameObject& gameObject() = 0;
    // Raised in the frame after the button's transform moved.
    virtual Engine::Sink<> OnPositionChanged() = 0;
};

} // namespace Zoravel::UI
