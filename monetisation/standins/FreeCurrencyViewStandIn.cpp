/*
 * Keeps a single offer as the whole state of the dialog: it counts as showing while offer_ is set.
 * Show sets it, Watch invokes the offer but leaves it held, and Close and AwardGranted both take
 * it out, so whichever of those two comes first ends the dialog and the other then does nothing.
 */
#include "monetisation/standins/FreeCurrencyViewStandIn.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/FreeCurrencyOffer.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Invariant.h"

#include <cmath>

namespace Zoravel::Views::StandIns
{

namespace
{

bool IsGems(const Game::FreeCurrencyOffer& offer)
{
    return offer.type == Game::FreeCurrencyType::Gems;
}

} // namespace

void FreeCurrencyViewStandIn::Show(std::shared_ptr<Game::FreeCurrencyOffer> offer)
{
    // A null offer replaces the held one too, which leaves nothing showing and logs nothing.
    offer_ = std::move(offer);
    if (offer_)
        Engine::Debug::Log("The free-currency dialog is not available yet: " +
                           texts_.GetLocalString(IsGems(*offer_) ? "FREE_GEMS_TITLE" : "FREE_HEARTS_TITLE"));
}

void FreeCurrencyViewStandIn::Watch()
{
    // The offer may be claimed and this dialog closed within the call.
    if (std::shared_ptr<Game::FreeCurrencyOffer> offer = offer_)
        offer->Invoke();
}

void FreeCurrencyViewStandIn::Close()
{
    // The move empties offer_ before Decline runs, so anything Decline calls already sees the
    // dialog as closed.
    if (std::shared_ptr<Game::FreeCurrencyOffer> offer = std::move(offer_))
        offer->Decline();
}

void FreeCurrencyViewStandIn::AwardGranted()
{
    const std::shared_ptr<Game::FreeCurrencyOffer> offer = std::move(offer_);
    if (!offer)
        return;
    const bool gems = IsGems(*offer);
    // Gems drop their fraction, so 3.9 shows as "3", while hearts take the short form, 6000 as
    // "6K".
    const std::string amount =
        gems ? Engine::Invariant::ToString(static_cast<std::int64_t>(std::trunc(offer->amount)))
             : formatter_.ToKmb(offer->amount, false, false);
    celebrations_.Invoke(texts_.GetLocalString(gems ? "FREE_GEMS_TITLE" : "FREE_HEARTS_TITLE"), amount,
                         Kestrix::Views::IconSprite(gems ? "icon_gem" : "icon_heart"), 1, false);
}

} // namespace Zoravel::Views::StandIns
