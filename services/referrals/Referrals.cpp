/*
 * Queues the referral screen for display on each referral tab click, through a handler registered
 * in Initialize.
 */
#include "services/referrals/Referrals.h"

#include "core/views/tabs/ITabManager.h"
#include "services/referrals/ReferralCodeView.h"

namespace Zoravel::Game
{

void Referrals::Initialize()
{
    tabManager_.AddClickHandler(Kestrix::Views::TabId::Referral, [this] { Clicked(); });
}

void Referrals::Clicked()
{
    referralCodeView_.QueueForDisplay();
}

} // namespace Zoravel::Game
