#pragma once

#include "platform/engine/Event.h"

namespace Zoravel::Game
{

// The board's heart income: what it earns a second and the event of each payment. Features size
// their rewards from GetCurrencyPerSecond.
class ICurrencyGranter
{
public:
    virtual ~ICurrencyGranter() = default;

    // Raised after each payment with the amount paid.
    virtual Engine::Sink<float> OnCoinRateUpdated() = 0;
    // The running boosts' total multiplier.
    virtual float GetCurrencyMultiplier() = 0;
    // The board's hearts per second now, boosts included.
    virtual float GetCurrencyPerSecond() = 0;
};

} // namespace Zoravel::Game
