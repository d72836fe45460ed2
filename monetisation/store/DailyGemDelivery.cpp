/*
 * Runs the gem deliveries from two saved dates each, the purchase and the last collection; the
 * figures are worked out anew from these and the clock, so no running count is kept. Settings
 * changes lead to CheckDailyDelivery, which starts missing states and moves the tab; a one second
 * timer refreshes the panel; the collect signal leads to CollectNow, which pays, stamps the
 * states, ends finished ones and saves. Initialize has to run first, and Dispose stops the
 * subscriptions and the timer.
 */
#include "monetisation/store/DailyGemDelivery.h"

#include "board/celebrations/IShowFancyUnlockCommand.h"
#include "board/economy/ICurrencyTracker.h"
#include "core/data/GameData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "core/views/tabs/ITabManager.h"
#include "monetisation/store/IDailyDeliveryView.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/Format.h"
#include "platform/timer/TimerManager.h"

#include <algorithm>
#include <cmath>

namespace Zoravel::Game
{

namespace
{
using Kestrix::SaveData::DailyDeliveryState;
using Kestrix::Views::TabId;

constexpr int CelebrationPriority = 2;
constexpr float RefreshSeconds = 1.0f;

// A delivery's share of what can be collected now: what has piled up, but never past its total.
int Collectable(const DailyGemDelivery::Figures& figures)
{
    // Bought and collected on day 0 and next opened on day 40, a 15 gem delivery has 450 pending
    // but only 450 - 15 = 435 left, so 435 it is. The clamp keeps the result from going below 0.
    return std::clamp(std::min(figures.pending, figures.total - figures.collected), 0, figures.total);
}
} // namespace

int DailyGemDelivery::DailyGems(ProductId product)
{
    for (const Delivery& delivery : Deliveries)
        if (delivery.product == product)
            return delivery.gemsPerDay;
    return 0;
}

DailyGemDelivery::Figures DailyGemDelivery::FiguresOf(const DailyDeliveryState& state, int gemsPerDay,
                                                      Engine::DateTime now)
{
    Figures figures;
    // Counted from midnight of the last collection's day, so a new day begins at 00:00 and not 24
    // hours later: collected at 23:59, the count at 00:01 is 1 day and 1 minute, which floors to
    // 1. A clock set back gives a negative number, which the clamp turns into 0.
    const double sinceCollected = (now - state.LastCollectedDate.Date()).TotalDays();
    figures.pending = gemsPerDay * std::clamp(static_cast<int>(std::floor(sinceCollected)), 0, DeliveryTimeframe);
    // The calendar days from the purchase day to the last collection's, each started day whole:
    // a collection made at the very moment of the purchase, or earlier in the day than it, still
    // counts its day.
    const double collectedDays =
        std::round((state.LastCollectedDate.Date() - state.PurchasedDate.Date()).TotalDays()) + 1.0;
    figures.total = gemsPerDay * DeliveryTimeframe;
    figures.collected = std::clamp(gemsPerDay * static_cast<int>(std::clamp(collectedDays, 0.0, double{DeliveryTimeframe})),
                                   0, figures.total);
    // Kept as a fraction and measured from the exact purchase time, unlike the calendar days
    // above; UpdateView rounds it up and clamps it, since it turns negative after 30 days.
    figures.daysRemaining = DeliveryTimeframe - (now - state.PurchasedDate).TotalDays();
    return figures;
}

void DailyGemDelivery::UpdateDeliveryData(Kestrix::SaveData::IPlayerSettings& settings,
                                          const Kestrix::Util::ITimeProvider& time)
{
    for (const Delivery& delivery : Deliveries)
    {
        // A state already there is left alone, as overwriting it would restart the 30 days. A
        // product still flagged when its state is erased would get a fresh one at the next check,
        // so the flag must be cleared before then.
        if (!settings.HasPurchasedItem(delivery.product) || settings.DailyDeliveries.contains(delivery.product))
            continue;
        const Engine::DateTime now = time.Now();
        // Dating the last collection to yesterday makes one day pending and none collected:
        // round(-1) + 1 = 0 days, so all 450 gems of a 15 gem delivery remain.
        settings.DailyDeliveries[delivery.product] = DailyDeliveryState{now, now.AddDays(-1)};
    }
}

DailyGemDelivery::DailyGemDelivery(Kestrix::SaveData::ISaveManager& saveManager, Kestrix::Util::ITimeProvider& time,
                                   ICurrencyTracker& wallet, Commands::IShowFancyUnlockCommand& celebrations,
                                   Kestrix::Localization::ILocalizedTextProvider& texts, const Data::GameData& gameData,
                                   Kestrix::Views::ITabManager& tabs, UI::IDailyDeliveryView& view,
                                   Di::SignalBus& signals, Timers::TimerManager& timers)
    : s_{saveManager, time, wallet, celebrations, texts, gameData, tabs, view, signals, timers}
{
}

void DailyGemDelivery::Initialize()
{
    collect_ = s_.signals.Subscribe<CollectDeliverySignal>([this](const CollectDeliverySignal&) { CollectNow(); });
    settingsChanged_ = s_.saveManager.OnPlayerSettingsChanged().Add(
        [this](Kestrix::SaveData::IPlayerSettings& settings) { CheckDailyDelivery(settings); });
    // The event reports later changes only, so deliveries already in the save are picked up here.
    CheckDailyDelivery(s_.saveManager.Settings());
    UpdateView();
    s_.tabs.AddClickHandler(TabId::DailyDelivery, [this] { s_.view.Show(); });
    refresh_ = s_.timers.Register(RefreshSeconds, [this] { UpdateView(); }, {.looped = true});
}

void DailyGemDelivery::Dispose()
{
    settingsChanged_.Disconnect();
    collect_.Disconnect();
    refresh_.Cancel();
}

bool DailyGemDelivery::AnyDelivery() const
{
    const auto& deliveries = s_.saveManager.Settings().DailyDeliveries;
    return std::any_of(Deliveries.begin(), Deliveries.end(),
                       [&](const Delivery& delivery) { return deliveries.contains(delivery.product); });
}

void DailyGemDelivery::CheckDailyDelivery(Kestrix::SaveData::IPlayerSettings& settings)
{
    UpdateDeliveryData(settings, s_.time);
    // Settings change with every save: the tab is moved only when the delivery starts or ends,
    // since hiding lays its side out again.
    if (AnyDelivery())
    {
        UpdateView();
        if (!tabShown_)
            s_.tabs.ShowTab(TabId::DailyDelivery);
        tabShown_ = true;
    }
    else if (tabShown_)
    {
        s_.view.Close();
        s_.tabs.HideTab(TabId::DailyDelivery);
        tabShown_ = false;
    }
}

void DailyGemDelivery::UpdateView()
{
    if (!AnyDelivery())
        return;
    const Engine::DateTime now = s_.time.Now();
    double daysRemaining = 0.0;
    int remaining = 0, toCollect = 0, daily = 0;
    bool notCollectedToday = false;
    for (const Delivery& delivery : Deliveries)
    {
        const auto state = s_.saveManager.Settings().DailyDeliveries.find(delivery.product);
        if (state == s_.saveManager.Settings().DailyDeliveries.end())
            continue;
        const Figures figures = FiguresOf(state->second, delivery.gemsPerDay, now);
        // With two deliveries running the panel shows the longer one's days, while the gem figures
        // are sums.
        daysRemaining = std::max(daysRemaining, figures.daysRemaining);
        remaining += figures.total - figures.collected;
        toCollect += Collectable(figures);
        daily += delivery.gemsPerDay;
        notCollectedToday = notCollectedToday || state->second.LastCollectedDate.Date() != now.Date();
    }
    const int days = std::clamp(static_cast<int>(std::ceil(daysRemaining)), 0, DeliveryTimeframe);
    s_.view.UpdateView(remaining, days, notCollectedToday ? toCollect : 0, now.Date().AddDays(1) - now, daily);
}

void DailyGemDelivery::CollectNow()
{
    if (!AnyDelivery())
        return;
    Kestrix::SaveData::IPlayerSettings& settings = s_.saveManager.Settings();
    // One time for the whole collection, so the amounts and the stamps can't fall on different
    // sides of midnight.
    const Engine::DateTime now = s_.time.Now();
    int amount = 0;
    // Amounts are summed before the loop below stamps the states: once LastCollectedDate is today
    // nothing is pending.
    for (const Delivery& delivery : Deliveries)
        if (const auto state = settings.DailyDeliveries.find(delivery.product); state != settings.DailyDeliveries.end())
            amount += Collectable(FiguresOf(state->second, delivery.gemsPerDay, now));
    if (amount > 0)
        s_.wallet.RewardGems(amount, GemRewardReason::DailyDelivery);
    // erase returns the next entry, so the iterator moves on just once on either branch.
    for (auto state = settings.DailyDeliveries.begin(); state != settings.DailyDeliveries.end();)
    {
        state->second.LastCollectedDate = now;
        // Day 0 to day 29: the collection on the 30th calendar day ends the delivery.
        if ((now.Date() - state->second.PurchasedDate.Date()).TotalDays() >= DeliveryTimeframe - 1)
            state = settings.DailyDeliveries.erase(state);
        else
            ++state;
    }
    if (amount > 0)
        s_.celebrations.Invoke(s_.texts.GetLocalString("DAILY_DELIVERY"), Engine::Format("{0} Gems", amount),
                               Kestrix::Views::IconSprite(s_.gameData.GemsIcon), CelebrationPriority, false);
    s_.saveManager.ForceSave();
    // If the last delivery was just erased, this closes the panel and hides the tab; UpdateView
    // then returns at once.
    CheckDailyDelivery(settings);
    UpdateView();
}

} // namespace Zoravel::Game
