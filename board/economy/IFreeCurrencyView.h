#pragma once

#include <memory>

namespace Zoravel::Game
{
class FreeCurrencyOffer;
}

namespace Zoravel::Views
{

// The free hearts or gems dialog: its advert button accepts the offer, closing it without a
// claim declines it.
class IFreeCurrencyView
{
public:
    virtual ~IFreeCurrencyView() = default;

    virtual void Show(std::shared_ptr<Game::FreeCurrencyOffer> offer) = 0;
    // Closes without declining and celebrates the reward.
    virtual void AwardGranted() = 0;
};

} // namespace Zoravel::Views
