#pragma once

namespace Zoravel::Game
{

// The hearts of the time away, as the world loader asks for them once the board is built.
class IOfflineCurrency
{
public:
    virtual ~IOfflineCurrency() = default;

    // Credits and shows the welcome back after at least a minute away, outside the tutorial.
    virtual void ShowWelcomeBackIfNecessary() = 0;
};

} // namespace Zoravel::Game
