/*
 * Shows the hold-ads offer and passes the player's choice on. Queueing stores the break's
 * placement and continuation; the watch button fires a signal and leaves both stored, while
 * closing hands them to the interstitial controller. Construct has to come before Start, which
 * otherwise fills no text and connects no button.
 */
#include "monetisation/ads/HoldAdsView.h"

#include "monetisation/ads/HoldAdsSignals.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>
#include <utility>

namespace Kestrix::Util::Ads
{

namespace
{
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

void HoldAdsView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void HoldAdsView::Start()
{
    if (!services_)
        return;
    const Services& s = *services_;
    // The minutes come from the setting the controller measures rewarded adverts against, so text
    // and pacing agree.
    if (watchAdBody)
        watchAdBody->SetText(
            ReplaceAll(s.textProvider.GetLocalString("HOLD_ADS_BODY"), "XXX",
                       std::to_string(s.serverSettings.RewardedAdInterstitialThresholdInMinutes())));
    if (gemsLabel)
        gemsLabel->SetText(ReplaceAll(s.textProvider.GetLocalString("HOLD_ADS_REWARD"), "XXX",
                                      std::to_string(s.serverSettings.HoldAdsGemReward())));
    if (watchAdButton)
        watch_ = watchAdButton->onClick().Add([this] { services_->signals.Fire(HoldAdsWatchAdSignal{}); });
    if (closeButton)
        close_ = closeButton->onClick().Add([this] { CloseOffer(); });
}

void HoldAdsView::QueueForDisplay(AdPlacementType placement, std::function<void()> onClose)
{
    interstitialPlacementToShowOnClose_ = placement;
    actionToExecuteOnInterstitialCompletion_ = std::move(onClose);
    QueueForDisplay();
}

void HoldAdsView::CloseOffer()
{
    // Hidden before the request, because the controller holds interstitials back while a view is
    // displayed.
    Hide();
    if (services_)
        services_->interstitials.InsertInterstitialIfNecessary(
            interstitialPlacementToShowOnClose_, std::move(actionToExecuteOnInterstitialCompletion_));
    // A moved-from function has an unspecified state; clearing it keeps a second close from
    // running the old continuation.
    actionToExecuteOnInterstitialCompletion_ = nullptr;
}

} // namespace Kestrix::Util::Ads
