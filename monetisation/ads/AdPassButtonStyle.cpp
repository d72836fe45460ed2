/*
 * Switches a rewarded button between its own look and the ad pass look. Construct records the
 * sprites and text found on the scene, then subscribes to purchases and trials; each of those
 * events leads back to ApplyStyle, which reads the pass state afresh from the save manager and
 * sets every assigned part.
 */
#include "monetisation/ads/AdPassButtonStyle.h"

#include "board/trials/UpgradeTrialSignals.h"
#include "monetisation/ads/TryShowRewardedCommand.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kestrix::Util::Ads
{

void AdPassButtonStyle::Construct(Services services)
{
    services_.emplace(services);
    // The defaults must be read before the first ApplyStyle, which may overwrite them; read later,
    // the active look would be taken for the default and could not be undone.
    if (Engine::UI::Image* image = ButtonImage())
        defaultButtonImageSprite_ = image->sprite();
    if (ButtonSprite)
        defaultButtonSprite_ = ButtonSprite->sprite();
    if (IconSprite)
        defaultIconSprite_ = IconSprite->sprite();
    if (IconImage)
        defaultIconImage_ = IconImage->sprite();
    if (ButtonLabel && !TextToken.empty())
        defaultButtonLabelText_ = ButtonLabel->text();
    purchased_ = services.purchases.OnPurchaseSuccess().Add([this](const auto&...) { ApplyStyle(); });
    if (services.signals.IsDeclared<Zoravel::Game::TrialStartedSignal>())
        trialStarted_ = services.signals.Subscribe<Zoravel::Game::TrialStartedSignal>([this] { ApplyStyle(); });
    if (services.signals.IsDeclared<Zoravel::Game::TrialEndedSignal>())
        trialEnded_ = services.signals.Subscribe<Zoravel::Game::TrialEndedSignal>([this] { ApplyStyle(); });
    ApplyStyle();
}

Engine::UI::Image* AdPassButtonStyle::ButtonImage() const
{
    // Null when no button is assigned or its object has no Image, so callers check the result.
    return Button ? Button->gameObject().GetComponent<Engine::UI::Image>() : nullptr;
}

void AdPassButtonStyle::ApplyStyle()
{
    // OnEnable and Start also come here, possibly before Construct, when no defaults have been
    // recorded to restore.
    if (!services_)
        return;
    const bool active = AdPassActive(services_->saveManager);
    Engine::UI::Image* image = ButtonImage();
    if (active)
    {
        if (image)
            image->SetSprite(ActiveButtonSprite);
        if (ButtonSprite)
            ButtonSprite->SetSprite(ActiveButtonSprite);
        if (IconSprite)
            IconSprite->SetSprite(ActiveIconSprite);
        if (IconImage)
            IconImage->SetSprite(ActiveIconSprite);
        if (HideObject)
            HideObject->SetActive(false);
        // Without a token there is no text to look up, so the label is left alone in both looks.
        if (ButtonLabel && !TextToken.empty())
            ButtonLabel->SetText(services_->textProvider.GetLocalString(TextToken));
        return;
    }
    if (image)
        image->SetSprite(defaultButtonImageSprite_);
    if (ButtonSprite)
        ButtonSprite->SetSprite(defaultButtonSprite_);
    if (IconSprite)
        IconSprite->SetSprite(defaultIconSprite_);
    if (IconImage)
        IconImage->SetSprite(defaultIconImage_);
    // No earlier state is recorded for this object: it is switched on whenever the pass is
    // inactive.
    if (HideObject)
        HideObject->SetActive(true);
    if (ButtonLabel && !TextToken.empty())
        ButtonLabel->SetText(defaultButtonLabelText_);
}

} // namespace Kestrix::Util::Ads
