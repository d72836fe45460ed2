/*
 * Draws the daily delivery panel from the figures it is handed and turns its two buttons into
 * actions. Construct must run before Start, which otherwise wires no button; a collect press goes
 * out as a signal, and new figures come in through UpdateView. Scene references may be unset, so
 * each is tested before use.
 */
#include "monetisation/store/DailyDeliveryView.h"

#include "core/util/formatting/NumberFormatter.h"
#include "monetisation/store/DailyGemDelivery.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zoravel::UI
{

void DailyDeliveryView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void DailyDeliveryView::Start()
{
    if (!services_)
        return;
    if (CollectButton)
        collect_ = CollectButton->onClick().Add(
            [this] { services_->signals.Fire(Game::DailyGemDelivery::CollectDeliverySignal{}); });
    if (CloseButton)
        close_ = CloseButton->onClick().Add([this] { Hide(); });
}

void DailyDeliveryView::UpdateView(int totalGemsRemaining, int daysRemaining, int gemsToCollect,
                                   const Engine::TimeSpan& timeUntilNextCollection, int dailyGemAmount)
{
    if (GemsRemaining)
        GemsRemaining->SetText(Engine::Format("{0}", totalGemsRemaining));
    if (DaysRemaining)
        DaysRemaining->SetText(Engine::Format("{0}d", daysRemaining));
    const bool collectable = gemsToCollect > 0;
    // With 0 to collect on a 15 gem delivery the label shows 15, the daily amount, instead of 0.
    if (GemsToCollect)
        GemsToCollect->SetText(Engine::Format("{0}", collectable ? gemsToCollect : dailyGemAmount));
    if (CollectButton)
        CollectButton->SetInteractable(collectable);
    // Without services there is no formatter for the countdown, so the text stays "Collect!".
    if (ButtonText)
        ButtonText->SetText(collectable || !services_ ? std::string("Collect!")
                                                      : services_->formatter.FormatDurationShort(timeUntilNextCollection));
}

void DailyDeliveryView::Close()
{
    if (gameObject().activeSelf())
        Hide();
}

} // namespace Zoravel::UI
