/*
 * Extends the time during which hearts count double, paid for by an advert or with gems. Watch and
 * PayWithGems both lead to ApplyReward, which moves the end time in the player data, schedules the
 * expiry notice, announces the change and asks for a save. Owning the permanent upgrade overrides
 * that arithmetic and pins the end time to the maximum, at Start, on a settings change and in
 * ApplyReward. Construct must come before Initialize, which reads the services unchecked.
 */
#include "monetisation/ads/DoubleCurrencyView.h"

#include "board/achievements/AchievementSignals.h"
#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/BoostViewSignals.h"
#include "board/economy/GemRewardReason.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/purchases/IPurchasesView.h"
#include "core/analytics/DesignEvent.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/data/GameData.h"
#include "core/data/PurchaseData.h"
#include "core/notifications/INotificationManager.h"
#include "core/save/IPlayerData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Invariant.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Zoravel::Views
{

void DoubleCurrencyView::InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack)
{
    Di::Detail::CallConstruct(container, stack, *this);
}

using Kestrix::Util::Ads::AdPlacementType;

void DoubleCurrencyView::Construct(Services services)
{
    AbstractView::Construct(services.view);
    services_.emplace(services);
}

void DoubleCurrencyView::Initialize()
{
    // Owning the upgrade keeps the doubler on for good, whenever it was bought.
    settingsChanged_ = services_->saveManager.OnPlayerSettingsChanged().Add(
        [this](Kestrix::SaveData::IPlayerSettings&)
        {
            // The event tells of a settings change, not of which one, so ownership is looked up
            // each time and other changes are ignored.
            if (!DoubleHeartsOwned())
                return;
            services_->saveManager.PlayerData().CurrencyMultiplierEndTime = Engine::DateTime::MaxValue();
            services_->saveManager.RequestSave();
        });
}

void DoubleCurrencyView::Dispose()
{
    // Drops the settings and advert subscriptions, which lead back into this view; the click
    // connections stay with their members.
    settingsChanged_.Disconnect();
    videoCompleted_.Disconnect();
}

void DoubleCurrencyView::Start()
{
    if (Engine::UI::Button* button = doItButton.Get())
        watch_ = button->onClick().Add([this] { Watch(); });
    if (Engine::UI::Button* button = doItWithGemsButton.Get())
        gems_ = button->onClick().Add([this] { PayWithGems(); });
    if (Engine::UI::Button* button = closeButton.Get())
        close_ = button->onClick().Add([this] { Hide(); });
    // DoubleHeartsOwned reads the services unchecked, so this return has to stay ahead of it.
    if (!services_)
        return;
    if (Engine::UI::Text* label = gemCostLabel.Get())
        label->SetText(Engine::Invariant::ToString(
            static_cast<std::int64_t>(services_->serverSettings.GemCostHeartDoubler())));
    // Covers an upgrade that is already owned when the view starts, without waiting for a settings
    // change to report it.
    if (DoubleHeartsOwned())
        services_->saveManager.PlayerData().CurrencyMultiplierEndTime = Engine::DateTime::MaxValue();
}

void DoubleCurrencyView::Show()
{
    if (services_)
        services_->analytics.SendDesignEvent(Kestrix::Analytics::DesignEvent::ShowCurrencyDoublerView);
    SetWatchInteractable(true);
    AbstractQueuedView::Show();
}

void DoubleCurrencyView::Watch()
{
    // Disabled before the request, since a refusal may come back within it and enable the button
    // again; the other order would leave it disabled.
    SetWatchInteractable(false);
    // Subscribed before asking: the ad pass answers within the request.
    videoCompleted_ = services_->signals.Subscribe<AdSignals::VideoCompleted>(
        [this](const AdSignals::VideoCompleted& completed) { OnVideoCompleted(completed); });
    services_->signals.Fire(AdSignals::TryShowRewardedVideo{AdPlacementType::DoubleCurrencyRate});
}

void DoubleCurrencyView::OnVideoCompleted(const AdSignals::VideoCompleted& completed)
{
    // One answer ends the wait, whatever its placement. The reward needs the matching placement, a
    // grant and no error; in other cases the button is enabled for another try.
    videoCompleted_.Disconnect();
    if (completed.type == AdPlacementType::DoubleCurrencyRate && completed.grantReward &&
        completed.error == Kestrix::Util::Ads::Mediation::AdErrorState::None)
        ApplyReward();
    else
        SetWatchInteractable(true);
}

void DoubleCurrencyView::PayWithGems()
{
    const Services& s = *services_;
    const int cost = s.serverSettings.GemCostHeartDoubler();
    // A balance equal to the cost is enough: 50 gems against a cost of 50 pay and leave 0. With
    // fewer, the purchases view is queued, filtered to gems, and nothing is charged.
    if (s.wallet.GemBalance() < cost)
    {
        s.purchasesView.FilterGems();
        s.purchasesView.QueueForDisplay();
        return;
    }
    s.wallet.RewardGems(-cost, Game::GemRewardReason::HeartDoubler);
    ApplyReward();
}

void DoubleCurrencyView::ApplyReward()
{
    // This view is not hidden after a reward, so the advert button must be ready for another
    // round.
    SetWatchInteractable(true);
    const Services& s = *services_;
    // A reference into the player data, so the assignments below change the stored end time
    // directly.
    Engine::DateTime& endTime = s.saveManager.PlayerData().CurrencyMultiplierEndTime;
    const Engine::DateTime now = Engine::DateTime::Now();
    if (DoubleHeartsOwned())
        endTime = Engine::DateTime::MaxValue();
    else
        endTime = std::min(std::max(endTime, now) + Engine::TimeSpan::FromSeconds(s.gameData.CurrencyMultiplierDurationInSeconds),
                           now + Engine::TimeSpan::FromSeconds(s.gameData.CurrencyMultiplierLimitInSeconds));

    Kestrix::Notifications::Notification notification;
    notification.Identifier = "AdBoost";
    notification.Title = s.texts.GetLocalString("NOTIFICATION_BOOST_EXPIRED_TITLE");
    notification.Body = s.texts.GetLocalString("NOTIFICATION_BOOST_EXPIRED_BODY");
    // The delay is measured from the same reading of the clock as the end time, so the two agree
    // exactly.
    s.notifications.ScheduleNotification(notification, endTime - now);
    // Fired after the end time is written, so listeners that read it see the new value.
    s.signals.Fire(UpdateActiveBoostsSignal{});
    s.celebrations.Invoke(s.texts.GetLocalString("BOOST_ACTIVE"), "+5m 2x", BoostIcon, CelebrationPriority, false);
    s.saveManager.RequestSave();
    // Sent from the shared reward path, so a gem payment counts towards the achievement just as an
    // advert does.
    s.signals.Fire(Kestrix::Achievement::AdRewardCountsSignal{Kestrix::Achievement::WatchAdType::HeartsMultiplier,
                                                              AdRewardAmount});
}

bool DoubleCurrencyView::DoubleHeartsOwned() const
{
    // Asked afresh on each call and not cached, so a purchase made during the session counts at
    // once.
    return services_->saveManager.Settings().IsProductActive(Kestrix::Data::PurchaseData::Id::DoubleHearts);
}

void DoubleCurrencyView::SetWatchInteractable(bool interactable)
{
    if (Engine::UI::Button* button = doItButton.Get())
        button->SetInteractable(interactable);
}

} // namespace Zoravel::Views
