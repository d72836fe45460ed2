/*
 * Turns a press on the platform or its button into a rewarded advert request, and a granted,
 * error-free answer into one free platform. Both presses meet in AskForAdvert, but only the
 * platform press checks and clears interactable_.
 */
#include "monetisation/ads/FreePlatformButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Kestrix::Util::Ads
{

using Mediation::AdErrorState;
using Mediation::AdSignals;

void FreePlatformButton::Construct(Services services)
{
    services_.emplace(services);
    if (button)
        click_ = button->onClick().Add([this] { AskForAdvert(); });
}

void FreePlatformButton::OnPointerDown(Engine::PointerEventData&)
{
    if (!services_ || !interactable_ || !services_->viewDisplayManager.NothingDisplayed())
        return;
    // Cleared before asking, since the answer may arrive inside Fire and must be the last to set
    // it.
    interactable_ = false;
    AskForAdvert();
}

void FreePlatformButton::AskForAdvert()
{
    if (!services_)
        return;
    // The subscription ends with the button: an answer after the platform opened reaches nothing.
    answer_ = services_->signals.Subscribe<AdSignals::VideoCompleted>(
        [this](const AdSignals::VideoCompleted& answer) { OnAnswer(answer); });
    services_->signals.Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::FreePlatform});
}

void FreePlatformButton::OnAnswer(const AdSignals::VideoCompleted& answer)
{
    // The first answer ends the wait, even one for another placement, so a repeated answer adds no
    // second platform.
    answer_.Disconnect();
    interactable_ = true;
    if (answer.type == AdPlacementType::FreePlatform && answer.grantReward &&
        answer.error == AdErrorState::None)
        services_->experience.AddFreePlatform();
}

Engine::GameObject& FreePlatformButtonFactory::Create()
{
    return buttons_.Create().gameObject();
}

} // namespace Kestrix::Util::Ads
