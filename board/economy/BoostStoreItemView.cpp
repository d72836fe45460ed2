/*
 * Fills a store row with a boost's length, gem price and icons, and turns a click into a
 * BuyBoostSignal. The click goes to Prompt, which either fires at once or gives the confirm
 * command a callback that fires on a yes. The row does not look at the player's balance; that is
 * left to whoever receives the signal.
 */
#include "board/economy/BoostStoreItemView.h"

#include "board/economy/BoostSignals.h"
#include "board/purchases/IConfirmPurchaseCommand.h"
#include "core/data/CostData.h"
#include "core/views/IconSprite.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void BoostStoreItemView::Construct(Services services, Kestrix::Data::BoostData data)
{
    services_.emplace(services);
    // The parameter is moved from here, so the lines below and the later click read Data.
    Data = std::move(data);
    if (Engine::UI::Text* label = DurationLabel.Get())
        label->SetText(Data.DurationString());
    if (Engine::UI::Text* label = CostLabel.Get())
        label->SetText(Engine::Invariant::ToString(static_cast<std::int64_t>(Data.CostInGems)));
    if (Engine::UI::Image* image = BoostIcon.Get())
        image->SetSprite(Kestrix::Views::IconSprite(Data.Icon));
    if (Engine::UI::Image* image = IconBG.Get())
        image->SetSprite(Kestrix::Views::IconSprite(Data.IconBG));
    if (Engine::UI::Button* button = BuyButton.Get())
        buy_ = button->onClick().Add([this] { Prompt(); });
}

void BoostStoreItemView::Prompt()
{
    // A free boost skips the question; one at 5 gems asks with a cost of 5.
    if (Data.CostInGems <= 0)
    {
        Purchase();
        return;
    }
    // With no icon set, the question still opens, with a null sprite.
    const Engine::UI::Image* icon = BoostIcon.Get();
    // The yes holds what it buys, not the row: the screen may rebuild its store while the
    // question is open, and the question lives no longer than the scene's signal bus.
    services_->confirmPurchase.Invoke(
        Data.DurationString(), icon != nullptr ? icon->sprite() : nullptr,
        Data::CostData{Kestrix::Data::CurrencyType::Gems, static_cast<float>(Data.CostInGems)},
        [signals = &services_->signals, data = Data] { signals->Fire(Commands::BuyBoostSignal{data}); });
}

void BoostStoreItemView::Purchase()
{
    services_->signals.Fire(Commands::BuyBoostSignal{Data});
}

} // namespace Zoravel::Views
