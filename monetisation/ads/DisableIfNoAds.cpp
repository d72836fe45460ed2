/*
 * Polls each frame whether a rewarded button may be pressed and brings the button, its loading
 * indicator and its shine into line with the answer.
 */
#include "monetisation/ads/DisableIfNoAds.h"

#include "core/util/ads/IAdMediator.h"
#include "monetisation/ads/TryShowRewardedCommand.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Kestrix::Util::Ads
{

void DisableIfNoAds::Start()
{
    // A guard with nothing to guard has nothing to do each frame.
    if (!button)
        SetEnabled(false);
}

void DisableIfNoAds::Update()
{
    // Without injected services the frame is skipped and the last decision stands.
    if (!services_ || !button)
        return;
    pressable_ =
        services_->mediator.AdAvailable(Mediation::AdType::Rewarded) || AdPassActive(services_->saveManager);
    button->SetInteractable(pressable_);
    // The indicator is the inverse of the button, so equal states mean it is out of date; the
    // shine follows the button and is out of date when they differ. Both are touched only on a
    // change.
    if (loadingIndicator && loadingIndicator->activeSelf() == pressable_)
        loadingIndicator->SetActive(!pressable_);
    if (shinyComponent && shinyComponent->enabled() != pressable_)
        shinyComponent->SetEnabled(pressable_);
}

} // namespace Kestrix::Util::Ads
