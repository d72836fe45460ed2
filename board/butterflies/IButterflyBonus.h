#pragma once

namespace Zoravel::Game
{

// The butterfly bonus as other features start it.
class IButterflyBonus
{
public:
    virtual ~IButterflyBonus() = default;

    // The collect sound, then the butterfly frenzy two seconds later.
    virtual void ActivateBonusPeriod() = 0;
};

} // namespace Zoravel::Game
