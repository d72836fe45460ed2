#pragma once

namespace Zoravel::Game
{

// What the world loader asks of the player statistics when a world opens.
class IPlayerStats
{
public:
    virtual ~IPlayerStats() = default;
    // Reports the balances and counters of the open world to analytics.
    virtual void SendPlayerStats() = 0;
};

} // namespace Zoravel::Game
