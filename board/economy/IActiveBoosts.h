#pragma once

namespace Zoravel::Game
{

// The running boosts as heart income sees them.
class IActiveBoosts
{
public:
    virtual ~IActiveBoosts() = default;

    // The product of the running boosts' multipliers; at least 1.
    virtual float TotalMultiplier() const = 0;
};

} // namespace Zoravel::Game
