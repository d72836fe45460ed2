#pragma once

#include <string>

namespace Zoravel::Commands
{

// Queues a "BuyItem" celebration with a title, a description and an icon (a sprite id), in the
// current world's colour.
class IShowFancyUnlockCommand
{
public:
    virtual ~IShowFancyUnlockCommand() = default;

    virtual void Invoke(const std::string& title, const std::string& description, const std::string& icon,
                        int priority, bool autoDismiss) = 0;
};

} // namespace Zoravel::Commands
