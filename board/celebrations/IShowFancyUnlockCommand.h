#pragma once

#include "platform/render/Sprite.h"

#include <string>

namespace Zoravel::Commands
{

// Queues a plain reward celebration (the buy-item timeline) with a title, a description and an
// icon, in the current world's colour, at a display priority.
class IShowFancyUnlockCommand
{
public:
    virtual ~IShowFancyUnlockCommand() = default;
    virtual void Invoke(const std::string& title, const std::string& description, Engine::SpritePtr icon,
                        int priority, bool autoDismiss) = 0;
};

} // namespace Zoravel::Commands
