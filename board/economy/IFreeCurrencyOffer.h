#pragma once

namespace Zoravel::Game
{

// A free hearts or gems offer carried by a busy-bee tile; showing it opens the offer dialog.
class IFreeCurrencyOffer
{
public:
    virtual ~IFreeCurrencyOffer() = default;
    virtual void Show() = 0;
};

} // namespace Zoravel::Game
