/*
 * Switches a button between a price and a plain label and decides whether it can be tapped. Both
 * modes set or clear cost_ and finish in UpdateButtonState, which weighs it against State and the
 * wallet. Construct has to run before Start, or no wallet subscription is made; with one, a
 * balance update repeats the same decision.
 */
#include "progression/accessories/BuyButtonView.h"

#include "board/economy/CurrencyTracker.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kestrix::Views
{

namespace
{
constexpr float UnaffordableIconAlpha = 0.5f;
}

void BuyButtonView::Construct(Services services)
{
    services_.emplace(services);
}

void BuyButtonView::Start()
{
    if (services_)
        balanceChanged_ = services_->wallet.OnBalanceUpdated().Add([this] { UpdateButtonState(); });
}

Engine::UI::Button* BuyButtonView::button() const
{
    return gameObject().GetComponent<Engine::UI::Button>();
}

void BuyButtonView::SetBuyMode(const Zoravel::Data::CostData& cost, Engine::SpritePtr icon)
{
    cost_ = cost;
    if (ButtonLabel)
        ButtonLabel->gameObject().SetActive(false);
    if (CostPanel)
        CostPanel->SetActive(true);
    if (CostLabel && services_)
    {
        // Zero reads as free in either currency, so this test comes before the choice of format.
        if (cost.Cost == 0.0f)
            CostLabel->SetText(services_->texts.GetLocalString("FREE"));
        else if (cost.Currency == Data::CurrencyType::Hearts)
            CostLabel->SetText(services_->formatter.ToKmb(cost.Cost, true, true));
        else
            CostLabel->SetText(services_->formatter.DecimalFormat(cost.Cost));
    }
    if (CostIcon)
        CostIcon->SetSprite(std::move(icon));
    UpdateButtonState();
}

void BuyButtonView::SetLabelMode(const std::string& label)
{
    // Without this, the next balance update would still judge the button by the old price.
    cost_.reset();
    if (ButtonLabel)
    {
        ButtonLabel->gameObject().SetActive(true);
        ButtonLabel->SetText(label);
    }
    if (CostPanel)
        CostPanel->SetActive(false);
    UpdateButtonState();
}

void BuyButtonView::UpdateButtonState()
{
    // Locking leaves tappability and icon as they were; the mode setters can still change the
    // texts.
    if (State == Zoravel::Views::ButtonState::Locked)
        return;
    Engine::UI::Button* target = button();
    if (!cost_)
    {
        if (target != nullptr)
            target->SetInteractable(true);
        if (CostIcon)
            CostIcon->SetColor(Engine::Color::white());
        return;
    }
    // Gems never consult the wallet; a heart price without services counts as unaffordable.
    const bool ok = cost_->Currency == Data::CurrencyType::Gems || (services_ && services_->wallet.CanAfford(*cost_));
    if (target != nullptr)
        target->SetInteractable(ok);
    if (CostIcon)
    {
        CostIcon->SetColor(Engine::Color::white().WithAlpha(ok ? 1.0f : UnaffordableIconAlpha));
        CostIcon->gameObject().SetActive(cost_->Cost != 0.0f);
    }
}

} // namespace Kestrix::Views
