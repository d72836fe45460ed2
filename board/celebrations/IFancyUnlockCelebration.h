#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Event.h"

#include <string>

namespace Zoravel::Views
{

// One full-screen celebration taken from the celebration pool (FancyUnlockView) as its callers
// use it: set it up, give it its rank, queue it, and hear when it hides.
class IFancyUnlockCelebration
{
public:
    virtual ~IFancyUnlockCelebration() = default;

    // type names the timeline (a FancyUnlockType); icon is a sprite id.
    virtual void SetupUnlock(const std::string& type, const std::string& title,
                             const std::string& description, const std::string& icon,
                             Engine::Color background, bool autoDismiss) = 0;
    virtual void SetPriority(int priority) = 0;
    virtual void QueueForDisplay() = 0;
    virtual Engine::Color ActiveWorldColor() const = 0;
    virtual Engine::Sink<> HideAction() = 0;
};

// FancyUnlockView::Pool: spawns celebration views.
class IFancyUnlockPool
{
public:
    virtual ~IFancyUnlockPool() = default;

    virtual IFancyUnlockCelebration& Spawn() = 0;
};

} // namespace Zoravel::Views
