#pragma once

#include "board/economy/IFreeCurrencyView.h"
#include "platform/di/Deps.h"

#include <memory>

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{
class NumberFormatter;
}

namespace Zoravel::Commands
{
class IShowFancyUnlockCommand;
}

namespace Zoravel::Views::StandIns
{

// Stands in for the free hearts or gems dialog until it lands: it holds the offer it was shown
// and says so in the log; Watch and Close do what its two buttons will (accept, decline), and a
// granted award closes it with the reward's celebration.
class FreeCurrencyViewStandIn final : public IFreeCurrencyView
{
public:
    using Interfaces = Di::Implements<IFreeCurrencyView>;
    using Inject = Di::Deps<Commands::IShowFancyUnlockCommand&,
                            Kestrix::Localization::ILocalizedTextProvider&, Kestrix::Util::NumberFormatter&>;
    FreeCurrencyViewStandIn(Commands::IShowFancyUnlockCommand& celebrations,
                            Kestrix::Localization::ILocalizedTextProvider& texts,
                            Kestrix::Util::NumberFormatter& formatter)
        : celebrations_(celebrations), texts_(texts), formatter_(formatter)
    {
    }

    void Show(std::shared_ptr<Game::FreeCurrencyOffer> offer) override;
    void AwardGranted() override;

    // The advert button.
    void Watch();
    // Closing without a claim.
    void Close();
    bool IsShowing() const { return offer_ != nullptr; }

private:
    Commands::IShowFancyUnlockCommand& celebrations_;
    Kestrix::Localization::ILocalizedTextProvider& texts_;
    Kestrix::Util::NumberFormatter& formatter_;
    std::shared_ptr<Game::FreeCurrencyOffer> offer_;
};

} // namespace Zoravel::Views::StandIns
