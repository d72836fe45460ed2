/*
 * Drives the welcome-back dialog and passes its button presses on as events, leaving the advert
 * and the gem payment to whoever listens. Start wires the buttons and fills in the gem price, so
 * Construct has to run before it for the price to appear. One switch selects between the normal
 * layout and the double-currency one. Scene references are checked before use, so an unset one is
 * skipped.
 */
#include "board/economy/WelcomeBackView.h"

#include "core/settings/IServerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void WelcomeBackView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    // Must follow the base call, since the move hands over the whole struct, including the view
    // part read above.
    services_.emplace(std::move(services));
}

void WelcomeBackView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

void WelcomeBackView::Start()
{
    if (Engine::UI::Button* button = watchAdButton.Get())
        watchAd_ = button->onClick().Add([this] { WatchAdButtonpressed(); });
    if (Engine::UI::Button* button = spendGemsButton.Get())
        spendGems_ = button->onClick().Add([this] { SpendGemsButtonPressed(); });
    if (Engine::UI::Button* button = closeButton.Get())
        close_ = button->onClick().Add([this] { Hide(); });
    // The price is read once here, so a later change of the setting does not reach the label.
    if (Engine::UI::Text* text = gemCostText.Get(); text != nullptr && services_)
        text->SetText(Engine::Invariant::ToString(
            static_cast<std::int64_t>(services_->serverSettings.GemCostWelcomeBack())));
}

void WelcomeBackView::WatchAdButtonpressed()
{
    // Disabled before the event is raised, so a listener that calls EnableButtons straight away
    // has the last word; the other order would leave both buttons disabled.
    SetButtonsInteractable(false);
    buttonPressed_.Invoke();
}

void WelcomeBackView::SpendGemsButtonPressed()
{
    gemButtonPressed_.Invoke();
}

void WelcomeBackView::SetCoinLabel(float coinAmount)
{
    if (Engine::UI::Text* label = coinsAmountLabel.Get(); label != nullptr && services_)
        label->SetText(services_->numberFormatter.ToKmb(coinAmount, true, true));
}

bool WelcomeBackView::IsShowing() const
{
    return gameObject().activeSelf();
}

void WelcomeBackView::EnableButtons()
{
    SetButtonsInteractable(true);
}

void WelcomeBackView::SetButtonsInteractable(bool interactable)
{
    // The close button is left out, so the dialog can still be dismissed while the offer is
    // pending.
    if (Engine::UI::Button* button = watchAdButton.Get())
        button->SetInteractable(interactable);
    if (Engine::UI::Button* button = spendGemsButton.Get())
        button->SetInteractable(interactable);
}

void WelcomeBackView::EnableNormalLayout()
{
    SetLayout(true);
}

void WelcomeBackView::EnableDoubleCurrencyLayout()
{
    SetLayout(false);
}

void WelcomeBackView::SetLayout(bool normal)
{
    // Generic because the references hold buttons, texts and images.
    auto show = [](auto& ref, bool shown)
    {
        if (auto* component = ref.Get())
            component->gameObject().SetActive(shown);
    };
    show(watchAdButton, normal);
    show(spendGemsButton, normal);
    show(watchAdText, normal);
    show(coinsIcon, normal);
    // The inverse of the others: the double-currency layout shows this icon and hides both offer
    // buttons, the advert text and the plain icon.
    show(doubleCoinsIcon, !normal);
}

std::string WelcomeBackView::DoubleHeartsIcon() const
{
    const Engine::UI::Image* icon = doubleCoinsIcon.Get();
    // Gives an empty string when either the image or its sprite is missing.
    return icon != nullptr && icon->sprite() ? icon->sprite()->id() : std::string();
}

void WelcomeBackView::QueueForDisplay()
{
    // A view queued again may still have its buttons disabled from an earlier advert press.
    EnableButtons();
    AbstractQueuedView::QueueForDisplay();
}

} // namespace Zoravel::Views
