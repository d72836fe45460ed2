#pragma once

#include "platform/render/Sprite.h"

#include <string>

namespace Engine
{
class GameObject;
}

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
    // With a prepared scene object in the middle in place of an icon. Celebrations that cannot
    // hold one show the plain celebration without a picture.
    virtual void Invoke(const std::string& title, const std::string& description, Engine::GameObject& subject,
                        int priority, bool autoDismiss)
    {
        (void)subject;
        Invoke(title, description, Engine::SpritePtr(), priority, autoDismiss);
    }
};

} // namespace Zoravel::Commands
