#pragma once

#include "platform/render/Sprite.h"

#include <string>

namespace Zoravel::Game
{

// Queues the plain reward celebration: the buy-item timeline with a title, a description and an
// icon on the current world's colour, at the given display priority, closing itself at its end
// when autoDismiss is set.
class IShowFancyUnlockCommand
{
public:
    virtual ~IShowFancyUnlockCommand() = default;

    virtual void Invoke(const std::string& title, const std::string& description, Engine::SpritePtr icon,
                        int priority, bool autoDismiss) = 0;
};

} // namespace Zoravel::Game
