#pragma once

namespace Zoravel::Game
{

// Whether the butterfly frenzy is running, for the features that behave otherwise during it.
class IButterflyBonusData
{
public:
    virtual ~IButterflyBonusData() = default;

    virtual bool IsBonusActive() const = 0;
};

} // namespace Zoravel::Game
