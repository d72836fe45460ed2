#pragma once

#include "board/celebrations/FancyUnlockType.h"
#include "platform/render/Sprite.h"

#include <string>

namespace Zoravel::Game
{

// The pooled celebration overlay for features that set it up themselves: one overlay from the
// pool under "CameraCanvas", destroyed on close, set up with the type's timeline, the texts, the
// icon and the current world's colour, and queued for display.
class IFancyUnlockCelebrations
{
public:
    virtual ~IFancyUnlockCelebrations() = default;

    virtual void Queue(FancyUnlockType type, const std::string& title, const std::string& description,
                       Engine::SpritePtr icon) = 0;
};

} // namespace Zoravel::Game
