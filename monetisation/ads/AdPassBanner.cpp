/*
 * Decides on each Show whether the ad pass offer is visible, from the remote offer, the saved
 * settings and the top view's name, and starts a new offer window when one is due. Construct has
 * to come first, since Show does nothing without the services.
 */
#include "monetisation/ads/AdPassBanner.h"

#include "core/data/PurchaseData.h"
#include "core/save/IPlayerSettings.h"
#include "core/settings/AdPassBannerOfferData.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/Button.h"

#include <string>

namespace Kestrix::Util::Ads
{

using Data::PurchaseData;

void AdPassBanner::Construct(Services services)
{
    services_.emplace(services);
    if (BuyButton)
        buy_ = BuyButton->onClick().Add([this] { services_->purchaseCommand.Invoke(PurchaseData::Id::AdPass); });
}

bool AdPassBanner::ShouldShow(bool& newStart) const
{
    // Cleared first so that the caller reads false when there is no offer.
    newStart = false;
    const auto* offer = services_->serverSettings.GetKVPData<Zoravel::Data::AdPassBannerOfferData>();
    if (offer == nullptr)
        return false;
    const SaveData::IPlayerSettings& settings = services_->saveManager.Settings();
    const bool inWindow = offer->ShouldThisBeActive(settings.AdPassOfferStart, newStart);
    // The view list is searched as plain text, so a name matches wherever it occurs in it.
    return inWindow && settings.AdRewardedCount >= offer->RewViewsToUnlock() && offer->Enabled() &&
           !settings.HasPurchasedItem(PurchaseData::Id::AdPass) &&
           offer->ActiveViewList().find(services_->viewDisplayManager.ActiveViewName()) != std::string::npos;
}

void AdPassBanner::Show()
{
    if (!services_)
        return;
    bool newStart = false;
    // ShouldShow only reports a new window; its start is stored below once the banner really
    // shows, so a hidden banner uses up no offer time.
    const bool shown = ShouldShow(newStart);
    SetShown(shown);
    // Saved with the next settings save.
    if (shown && newStart)
        services_->saveManager.Settings().AdPassOfferStart = Engine::DateTime::Now();
}

void AdPassBanner::Hide()
{
    SetShown(false);
}

void AdPassBanner::SetShown(bool shown)
{
    if (Content)
        Content->SetActive(shown);
    else
        gameObject().SetActive(shown);
}

} // namespace Kestrix::Util::Ads
