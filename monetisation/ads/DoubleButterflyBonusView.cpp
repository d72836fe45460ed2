/*
 * Pays out a pending hearts bonus once, at one, two or three times its size. Start wires the three
 * buttons; Watch waits for an advert's answer, PayWithGems charges the wallet, ClaimBaseBonus asks
 * for nothing, and all three end in Collect. The pending amount is the shared state: it must be
 * set before the view is queued, and Collect clears it. Construct has to run before a button is
 * used, because the handlers read the services unchecked.
 */
#include "monetisation/ads/DoubleButterflyBonusView.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/hud/CommonUISprites.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Zoravel::Views
{

void DoubleButterflyBonusView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

using Kestrix::Util::Ads::AdPlacementType;

namespace
{
void SetText(const Engine::Ref<Engine::UI::Text>& label, std::string text)
{
    // A label the scene left unset is skipped, so the view works with only some of its texts in
    // place.
    if (Engine::UI::Text* target = label.Get())
        target->SetText(std::move(text));
}
} // namespace

void DoubleButterflyBonusView::Construct(Services services)
{
    // The base class gets its own part of the services first; the whole set is then built in
    // place, as a struct with reference members cannot be assigned.
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void DoubleButterflyBonusView::Start()
{
    if (Engine::UI::Button* button = doItButton.Get())
        watch_ = button->onClick().Add([this] { Watch(); });
    if (Engine::UI::Button* button = doItWithGemsButton.Get())
        gems_ = button->onClick().Add([this] { PayWithGems(); });
    if (Engine::UI::Button* button = claimBaseButton.Get())
        claim_ = button->onClick().Add([this] { ClaimBaseBonus(); });
    if (services_)
        SetText(gemCostLabel, Engine::Invariant::ToString(static_cast<std::int64_t>(
                                  services_->serverSettings.GemCostDoubleButterflyBonus())));
}

void DoubleButterflyBonusView::QueueForDisplay()
{
    if (bonusAmount_ > 0.0f)
        AbstractQueuedView::QueueForDisplay();
}

void DoubleButterflyBonusView::Show()
{
    // Checked again although QueueForDisplay did so: the amount may have been collected between
    // queueing and showing. Returning here also keeps the analytics event from being sent.
    if (bonusAmount_ <= 0.0f || !services_)
        return;
    const Services& s = *services_;
    s.analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::ShowDoubleButterflyBonusView);
    // A paid advert leaves the button disabled, so it is enabled afresh for the next bonus.
    SetWatchInteractable(true);
    // For a bonus of 100 the labels stand for 100, 200 and 300. The factors must match those
    // passed to Collect by Watch's answer and by PayWithGems.
    SetText(bonusText, s.numberFormatter.ToKmb(bonusAmount_, true, false));
    SetText(videoBonusText, s.numberFormatter.ToKmb(2.0 * bonusAmount_, true, false));
    SetText(gemBonusText, s.numberFormatter.ToKmb(3.0 * bonusAmount_, true, false));
    AbstractQueuedView::Show();
}

void DoubleButterflyBonusView::Watch()
{
    // Disabled before the request goes out: a refusal that arrives within the request enables the
    // button again, and disabling it afterwards would undo that.
    SetWatchInteractable(false);
    // Subscribed before asking: the ad pass answers within the request.
    videoCompleted_ = services_->signals.Subscribe<AdSignals::VideoCompleted>(
        [this](const AdSignals::VideoCompleted& completed) { OnVideoCompleted(completed); });
    services_->signals.Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::DoubleButterflyBonus});
}

void DoubleButterflyBonusView::OnVideoCompleted(const AdSignals::VideoCompleted& completed)
{
    // The first answer ends the wait, whatever its placement. Only a granted one for this
    // placement without an error pays; otherwise the button comes back for another try.
    videoCompleted_.Disconnect();
    if (completed.type == AdPlacementType::DoubleButterflyBonus && completed.grantReward &&
        completed.error == Kestrix::Util::Ads::Mediation::AdErrorState::None)
        Collect(2.0f * bonusAmount_);
    else
        SetWatchInteractable(true);
}

void DoubleButterflyBonusView::PayWithGems()
{
    const Services& s = *services_;
    const int cost = s.serverSettings.GemCostDoubleButterflyBonus();
    if (s.wallet.GemBalance() > cost)
    {
        // The cost is booked as a negative reward, before the bonus is paid out.
        s.wallet.RewardGems(-cost, Game::GemRewardReason::DoubleButterflyBonus);
        Collect(3.0f * bonusAmount_);
        return;
    }
    s.purchasesView.FilterGems();
    s.purchasesView.QueueForDisplay();
}

void DoubleButterflyBonusView::ClaimBaseBonus()
{
    Collect(bonusAmount_);
}

void DoubleButterflyBonusView::Collect(float amount)
{
    const Services& s = *services_;
    // Paid once: the view may come back on top of the queue, and a second button press or a
    // late answer must find nothing left.
    bonusAmount_ = 0.0f;
    // Works from the parameter, which was computed before the pending amount was cleared.
    s.wallet.AddCoins(amount);
    Hide();
    s.celebrations.Invoke(s.texts.GetLocalString("BONUS_HEARTS"), s.numberFormatter.ToKmb(amount, true, false),
                          s.sprites.BunchOfHearts, CelebrationPriority, false);
    // Asked for last, so that one request follows both the gem charge and the coins.
    s.saveManager.RequestSave();
}

void DoubleButterflyBonusView::SetWatchInteractable(bool interactable)
{
    if (Engine::UI::Button* button = doItButton.Get())
        button->SetInteractable(interactable);
}

} // namespace Zoravel::Views
